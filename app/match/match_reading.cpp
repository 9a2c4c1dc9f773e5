/*
 * Turns a curve and a frequency into the L-networks that match it there, or into the state that
 * tells why there are none. matchAt() works in steps, each able to end early with its own state.
 * networkFigures() then rates one network, taking load, frequency and r0 from the reading, so the
 * reading has to come from the same curve.
 */
#include "app/match/match_reading.h"

#include "app/curves/curve.h"
#include "rf/impedance.h"
#include "rf/matched_sweep.h"
#include "rf/reflection_interpolation.h"

#include <cmath>

namespace app {

MatchReading matchAt(const Curve& curve, double frequency)
{
    MatchReading reading;
    reading.frequency = frequency;
    // Set before the first early return, because the match window formats r0 whatever the state.
    reading.r0 = curve.shownReflection().facts.referenceResistance;
    const touchstone::Sweep& load = curve.loadReflection();
    const std::optional<std::complex<double>> gamma = rf::ReflectionInterpolation(load.points).at(frequency);
    if (!gamma)
        return reading;
    const std::optional<std::complex<double>> impedance =
        rf::impedanceFromReflection(*gamma, load.facts.referenceResistance);
    // An open has a reflection of 1, and 1 - 1 in the divisor leaves no finite impedance.
    if (!impedance || !std::isfinite(impedance->real()) || !std::isfinite(impedance->imag())) {
        reading.state = MatchReading::State::NoImpedance;
        return reading;
    }
    // Stored before the frequency is tested, so a NoMatch reading still has a load to show.
    reading.load = *impedance;
    // Written as a negation so that a NaN frequency ends here too.
    if (!(frequency > 0.0)) {
        // A coil or capacitor is a short or an open at DC.
        reading.state = MatchReading::State::NoMatch;
        reading.reason = QStringLiteral("coils and capacitors match nothing at 0 Hz");
        return reading;
    }
    const rf::MatchSolutions solutions = rf::matchLNetworks(*impedance, frequency, reading.r0);
    switch (solutions.outcome) {
    case rf::MatchOutcome::AlreadyMatched:
        reading.state = MatchReading::State::AlreadyMatched;
        break;
    case rf::MatchOutcome::Networks:
        reading.state = MatchReading::State::Networks;
        reading.networks = solutions.networks;
        break;
    case rf::MatchOutcome::NoMatch:
        reading.state = MatchReading::State::NoMatch;
        reading.reason = QString::fromStdString(solutions.reason);
        break;
    }
    return reading;
}

NetworkFigures networkFigures(const Curve& curve, const MatchReading& reading, const rf::LNetwork& network,
                              const rf::PartQuality& quality)
{
    const touchstone::Sweep& shown = curve.shownReflection();
    return {rf::matchedVswr(network, reading.load, reading.frequency, reading.r0, quality),
            rf::bandwidthAround(rf::matchedSweep(shown.points, shown.facts.referenceResistance, network, quality),
                                reading.frequency)};
}

} // namespace app
