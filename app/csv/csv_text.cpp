/*
 * Builds the CSV text in one byte array: a header line, then a row for each point of each curve.
 * The columns come from pointFigures(), which drives both header and rows, followed by five
 * difference columns when there is a reference. Fields after the file name go through
 * appendNumber(), which writes the comma itself and leaves the field empty for a missing value, so
 * rows keep the header's column count.
 */
#include "app/csv/csv_text.h"

#include "app/common/csv_field.h"
#include "app/curves/curve.h"
#include "app/curves/point_figures.h"
#include "rf/reference_sweep.h"
#include "rf/reflection_difference.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace app {

namespace {

void appendNumber(QByteArray& text, const std::optional<double>& value)
{
    text += ',';
    if (!value)
        return;
    // The shortest form that reads back to the same double takes at most 24 characters, as in
    // -1.7976931348623157e+308, so 32 are enough and end.ec needs no test.
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, *value);
    text.append(digits, static_cast<int>(end.ptr - digits));
}

std::optional<double> present(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

// A curve's differences to the reference at each of its points: R and X of
// the loads' own, the rest of the reflections shown. A curve of SWR alone
// has only those of VSWR and return loss.
class CurveDifferences {
public:
    CurveDifferences(const Curve& curve, const rf::ReferenceSweep& reference)
        : m_shown(curve.shownReflection(), reference), m_load(curve.loadReflection(), reference),
          m_phaseKnown(curve.loadReflection().facts.phaseKnown)
    {
    }

    // The five fields stand in the order of the header's difference columns in csvText(); change
    // both together.
    void append(QByteArray& text, std::size_t point) const
    {
        appendNumber(text, of(m_shown, rf::Difference::Vswr, point));
        appendNumber(text, of(m_shown, rf::Difference::ReturnLoss, point));
        // Without a known phase, R, X and the reflection difference become empty fields, commas
        // included; VSWR and return loss need only the magnitude.
        appendNumber(text, m_phaseKnown ? of(m_load, rf::Difference::Resistance, point) : std::nullopt);
        appendNumber(text, m_phaseKnown ? of(m_load, rf::Difference::Reactance, point) : std::nullopt);
        appendNumber(text, m_phaseKnown ? of(m_shown, rf::Difference::Reflection, point) : std::nullopt);
    }

private:
    static std::optional<double> of(const rf::CurveDifference& difference, rf::Difference which, std::size_t point)
    {
        // Starts as NaN so that a value not filled in comes out as an empty field.
        double value = std::numeric_limits<double>::quiet_NaN();
        difference.differences(which, point, 1, &value);
        return present(value);
    }

    rf::CurveDifference m_shown;
    rf::CurveDifference m_load;
    bool m_phaseKnown;
};

} // namespace

QByteArray csvText(const std::vector<const Curve*>& curves, const Curve* reference)
{
    const std::vector<PointFigure>& figures = pointFigures();
    QByteArray text("\xEF\xBB\xBF\"File\",\"MHz\"");
    for (const PointFigure& figure : figures) {
        text += ',';
        appendCsvText(text, figure.header(QString()));
    }
    std::unique_ptr<rf::ReferenceSweep> referenceReading;
    if (reference) {
        referenceReading = std::make_unique<rf::ReferenceSweep>(reference->loadReflection());
        // \xCE\x94 is Δ and \xCE\x93 is Γ in UTF-8. A hex escape takes in every hex digit after
        // it, so a name starting with a digit or A to F straight after one would need the literal
        // split in two.
        text += ",\"\xCE\x94VSWR\",\"\xCE\x94RL (dB)\",\"\xCE\x94R (ohm)\",\"\xCE\x94X (ohm)\",\"|\xCE\x94\xCE\x93|\"";
    }
    text += "\r\n";
    for (const Curve* curve : curves) {
        std::optional<CurveDifferences> differences;
        if (referenceReading)
            differences.emplace(*curve, *referenceReading);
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
            if (differences)
                differences->append(text, point);
            text += "\r\n";
        }
    }
    return text;
}

} // namespace app
