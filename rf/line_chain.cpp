/*
 * Carries reflection coefficients through a series of feedlines and on to a system impedance. Each
 * value becomes an impedance once, passes from line to line in that form, and turns back into a
 * reflection only at the end. A chain that changes nothing is caught before any of this, so its
 * values come out digit for digit. The sweep form hands its work to the appending form, which
 * builds the fitted lines once for all the points it is given.
 */
#include "rf/line_chain.h"

#include "rf/impedance.h"
#include "rf/transmission_line.h"

namespace rf {

namespace {

using touchstone::ReflectionPoint;

// The chain with every line's loss fitted once, for a whole sweep.
class FittedChain {
public:
    // With no system impedance the result is taken against the resistance the input came in, so
    // only the lines change it.
    FittedChain(const LineChain& chain, double reference)
        : m_reference(reference)
        , m_system(chain.systemImpedance.value_or(reference))
    {
        m_sections.reserve(chain.lines.size());
        for (const Feedline& line : chain.lines)
            m_sections.emplace_back(line);
    }

    std::optional<std::complex<double>> apply(std::complex<double> gamma, double frequency) const
    {
        std::optional<std::complex<double>> impedance = impedanceFromReflection(gamma, m_reference);
        // The impedance is tested before each line, so the first step that yields none ends the
        // walk and an empty value is never read.
        for (auto section = m_sections.begin(); impedance && section != m_sections.end(); ++section)
            impedance = section->apply(*impedance, frequency);
        if (!impedance)
            return std::nullopt;
        return reflectionFromImpedance(*impedance, m_system);
    }

private:
    double m_reference;
    double m_system;
    std::vector<LineSection> m_sections;
};

} // namespace

bool leavesAsRead(const LineChain& chain, double reference)
{
    // The comparison is exact: with a reference of 50, a system impedance of 50 or none changes
    // nothing, while 75 does even without lines.
    return chain.lines.empty() && chain.systemImpedance.value_or(reference) == reference;
}

std::optional<std::complex<double>> throughChain(std::complex<double> gamma, double frequency, double reference,
                                                 const LineChain& chain)
{
    // A round trip through the impedance would change the last digits.
    if (leavesAsRead(chain, reference))
        return gamma;
    return FittedChain(chain, reference).apply(gamma, frequency);
}

touchstone::SweepPoints throughChain(const touchstone::SweepPoints& points, double reference,
                                          const LineChain& chain)
{
    if (leavesAsRead(chain, reference))
        return points;
    touchstone::SweepPoints result;
    result.reserve(points.size());
    appendThroughChain(points.data(), points.data() + points.size(), reference, chain, result);
    return result;
}

// The input must not lie inside `out`, because growing `out` may move the points still being read.
// Entries already in `out` are kept.
void appendThroughChain(const ReflectionPoint* first, const ReflectionPoint* last, double reference,
                        const LineChain& chain, touchstone::SweepPoints& out)
{
    if (leavesAsRead(chain, reference)) {
        out.insert(out.end(), first, last);
        return;
    }
    const FittedChain fitted(chain, reference);
    for (const ReflectionPoint* point = first; point != last; ++point) {
        // A dropped point leaves no gap, so places in `out` need not match those in the input; the
        // frequency goes along to tell the points apart.
        if (const std::optional<std::complex<double>> gamma = fitted.apply(point->gamma, point->frequency))
            out.push_back({point->frequency, *gamma});
    }
}

} // namespace rf
