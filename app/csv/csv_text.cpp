#include "app/csv/csv_text.h"

#include "app/common/csv_field.h"
#include "app/curves/curve.h"
#include "app/curves/point_figures.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace app {

namespace {

void appendNumber(QByteArray& text, const std::optional<double>& value)
{
    text += ',';
    if (!value)
        return;
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, *value);
    text.append(digits, static_cast<int>(end.ptr - digits));
}

} // namespace

QByteArray csvText(const std::vector<const Curve*>& curves)
{
    const std::vector<PointFigure>& figures = pointFigures();
    QByteArray text("\xEF\xBB\xBF\"File\",\"MHz\"");
    for (const PointFigure& figure : figures) {
        text += ',';
        appendCsvText(text, figure.header(QString()));
    }
    text += "\r\n";
    for (const Curve* curve : curves) {
        QByteArray name;
        appendCsvText(name, curve->displayName());
        // Row by row the load's own points: what the load is of its own,
        // what depends on it against the system impedance.
        const std::size_t count = curve->loadReflection().points.size();
        for (std::size_t point = 0; point < count; ++point) {
            const PointReading reading = pointReadingOf(*curve, point);
            text += name;
            appendNumber(text, std::isfinite(reading.frequency) ? std::optional<double>(reading.frequency)
                                                                : std::nullopt);
            for (const PointFigure& figure : figures)
                appendNumber(text, figure.value(reading));
            text += "\r\n";
        }
    }
    return text;
}

} // namespace app
