/*
 * Subtracts a reference's reflection quantities from a curve's, for one pair of reflections or for
 * a run of points. The quantity asked for at run time is turned into one function, which then
 * serves the single call or the whole loop. The class settles in its constructor which reflections
 * both sides are read with, so later calls only index into them and work out the quantity. A
 * missing value travels as an empty optional and becomes not a number only when written to the
 * output array.
 */
#include "rf/reflection_difference.h"

#include "rf/analyser_quantities.h"
#include "rf/complex_quotient.h"
#include "rf/impedance.h"
#include "rf/reflection_quantities.h"

#include <cmath>
#include <limits>

namespace rf {

namespace {

std::optional<double> minus(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return std::nullopt;
    const double difference = *a - *b;
    // An overflowed or not-a-number difference counts as no value. Adding 0.0 turns a negative
    // zero into a plain one: -0.0 - 0.0 gives -0.0, which would print with its sign.
    return std::isfinite(difference) ? std::optional<double>(difference + 0.0) : std::nullopt;
}

std::optional<double> phaseDifference(std::complex<double> gamma, std::complex<double> reference)
{
    const std::optional<double> degrees = minus(phaseDegrees(gamma), phaseDegrees(reference));
    if (!degrees)
        return std::nullopt;
    // Both phases lie in (-180, 180], so their difference stays within 360 either way and one turn
    // is enough: 170 - (-170) = 340 becomes -20, and -90 - 90 = -180 becomes 180.
    if (*degrees > 180.0)
        return *degrees - 360.0;
    if (*degrees <= -180.0)
        return *degrees + 360.0;
    return degrees;
}

template <typename Part>
std::optional<double> impedanceDifference(std::complex<double> gamma, std::complex<double> reference, double ohms,
                                          Part part)
{
    const auto z = impedanceFromReflection(gamma, ohms);
    const auto zReference = impedanceFromReflection(reference, ohms);
    if (!z || !zReference)
        return std::nullopt;
    return minus(part(*z), part(*zReference));
}

std::optional<double> vectorDifference(std::complex<double> gamma, std::complex<double> reference)
{
    if (!isFinite(gamma) || !isFinite(reference))
        return std::nullopt;
    const std::complex<double> difference = gamma - reference;
    // Two finite reflections can still differ by more than a double holds, hence the second check;
    // hypot avoids overflowing earlier, in the squares.
    const double size = std::hypot(difference.real(), difference.imag());
    return std::isfinite(size) ? std::optional<double>(size) : std::nullopt;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// All instances share one signature, so withDifference hands `each` the same pointer type in every
// case and its deduced return type agrees.
template <Difference which>
std::optional<double> differenceOf(std::complex<double> gamma, std::complex<double> reference, double ohms)
{
    if constexpr (which == Difference::Vswr)
        return minus(vswr(gamma), vswr(reference));
    else if constexpr (which == Difference::ReturnLoss)
        return minus(returnLoss(gamma), returnLoss(reference));
    else if constexpr (which == Difference::Resistance)
        return impedanceDifference(gamma, reference, ohms, [](std::complex<double> z) { return z.real(); });
    else if constexpr (which == Difference::Reactance)
        return impedanceDifference(gamma, reference, ohms, [](std::complex<double> z) { return z.imag(); });
    else if constexpr (which == Difference::ImpedanceMagnitude)
        return minus(impedanceMagnitude(gamma, ohms), impedanceMagnitude(reference, ohms));
    else if constexpr (which == Difference::Phase)
        return phaseDifference(gamma, reference);
    else if constexpr (which == Difference::QualityFactor)
        return minus(qualityFactor(gamma, ohms), qualityFactor(reference, ohms));
    else if constexpr (which == Difference::ReflectionMagnitude)
        return minus(reflectionMagnitude(gamma), reflectionMagnitude(reference));
    else
        return vectorDifference(gamma, reference);
}

// The choice made once for all the points, not once a point.
template <typename Each>
auto withDifference(Difference which, Each each)
{
    switch (which) {
    case Difference::Vswr:
        return each(differenceOf<Difference::Vswr>);
    case Difference::ReturnLoss:
        return each(differenceOf<Difference::ReturnLoss>);
    case Difference::Resistance:
        return each(differenceOf<Difference::Resistance>);
    case Difference::Reactance:
        return each(differenceOf<Difference::Reactance>);
    case Difference::ImpedanceMagnitude:
        return each(differenceOf<Difference::ImpedanceMagnitude>);
    case Difference::Phase:
        return each(differenceOf<Difference::Phase>);
    case Difference::QualityFactor:
        return each(differenceOf<Difference::QualityFactor>);
    case Difference::ReflectionMagnitude:
        return each(differenceOf<Difference::ReflectionMagnitude>);
    case Difference::Reflection:
        break;
    }
    // Reached for Reflection and for a value outside the enumeration, so that every path returns.
    return each(differenceOf<Difference::Reflection>);
}

} // namespace

std::optional<double> difference(Difference which, std::complex<double> gamma, std::complex<double> reference,
                                 double referenceResistance)
{
    return withDifference(which, [&](auto of) { return of(gamma, reference, referenceResistance); });
}

CurveDifference::CurveDifference(const touchstone::Sweep& curve, const ReferenceSweep& reference)
    : m_curve(curve)
    , m_reference(curve.points.size(), std::complex<double>(nan, nan))
{
    // One order of the curve serves both readings.
    const FrequencyOrder<const touchstone::ReflectionPoint*> order(curve.points.data(), curve.points.size());
    reference.readAt(order, curve.facts.referenceResistance, m_reference.data());
    // A shorter order means that points were left out for want of a usable frequency; they too
    // need the separate reading, where they stay not a number.
    bool repeats = order.size() != curve.points.size();
    for (std::size_t rank = 1; rank < order.size() && !repeats; ++rank)
        repeats = order.frequency(rank - 1) == order.frequency(rank);
    if (!repeats)
        return;
    m_markerReading.assign(curve.points.size(), std::complex<double>(nan, nan));
    // Equal frequencies are neighbours in the order, so `first` is the rank that opens the current
    // run. Frequencies 10, 20, 20 with reflections a, b, c read a, b, b, each stored at its
    // point's place in the curve.
    std::size_t first = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        if (order.frequency(rank) != order.frequency(first))
            first = rank;
        m_markerReading[order.position(rank)] = order[first].gamma;
    }
}

std::complex<double> CurveDifference::curve(std::size_t i) const
{
    return m_markerReading.empty() ? m_curve.points[i].gamma : m_markerReading[i];
}

void CurveDifference::differences(Difference which, std::size_t first, std::size_t count, double* out) const
{
    const double ohms = m_curve.facts.referenceResistance;
    withDifference(which, [&](auto of) {
        // The range is not checked: first + count must not exceed size(), and `out` needs room for
        // `count` values.
        if (m_markerReading.empty()) {
            for (std::size_t k = 0; k < count; ++k)
                out[k] = of(m_curve.points[first + k].gamma, m_reference[first + k], ohms).value_or(nan);
        } else {
            for (std::size_t k = 0; k < count; ++k)
                out[k] = of(m_markerReading[first + k], m_reference[first + k], ohms).value_or(nan);
        }
    });
}

} // namespace rf
