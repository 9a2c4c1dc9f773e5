#include "app/csv/csv_text.h"

#include "app/common/csv_field.h"
#include "app/curves/curve.h"
#include "rf/impedance.h"
#include "rf/reflection_quantities.h"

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
    QByteArray text("\xEF\xBB\xBF\"File\",\"MHz\",\"VSWR\",\"Return loss (dB)\",\"R (ohm)\",\"X (ohm)\"\r\n");
    for (const Curve* curve : curves) {
        QByteArray name;
        appendCsvText(name, curve->displayName());
        // Row by row the load's own points: R and X of the load, VSWR and
        // return loss against the system impedance.
        const touchstone::Sweep& load = curve->loadReflection();
        const double reference = load.facts.referenceResistance;
        const double system = curve->shownReflection().facts.referenceResistance;
        const bool phaseKnown = load.facts.phaseKnown;
        for (const touchstone::ReflectionPoint& point : load.points) {
            const std::optional<std::complex<double>> shown = rf::rereferenced(point.gamma, reference, system);
            text += name;
            appendNumber(text, std::isfinite(point.frequency) ? std::optional<double>(point.frequency) : std::nullopt);
            appendNumber(text, shown ? rf::vswr(*shown) : std::nullopt);
            appendNumber(text, shown ? rf::returnLoss(*shown) : std::nullopt);
            appendNumber(text, phaseKnown ? rf::resistance(point.gamma, reference) : std::nullopt);
            appendNumber(text, phaseKnown ? rf::reactance(point.gamma, reference) : std::nullopt);
            text += "\r\n";
        }
    }
    return text;
}

} // namespace app
