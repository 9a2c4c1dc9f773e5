#include "rf/l_network.h"

#include "rf/complex_quotient.h"
#include "rf/reflection_quantities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double hertzPerMegahertz = 1e6;
constexpr double matchedVswrLimit = 1.01;
// Rounding can put a load that lies on a circle's edge a few ulps to
// either side of it; the root would then turn them into a spurious element
// of 1e-8 of R0. Within this room the load is on the edge.
constexpr double edgeRoom = 4.0 * std::numeric_limits<double>::epsilon();
// A reactance left by rounding where the arithmetic cancels exactly.
constexpr double roundingRoom = 1e-12;

double angularFrequency(double frequency)
{
    return 2.0 * pi * frequency * hertzPerMegahertz;
}

// sqrt(a (limit - value)), the root of the circle's equation; none outside
// the circle.
std::optional<double> edgeRoot(double a, double limit, double value)
{
    const double room = limit - value;
    if (std::abs(room) <= edgeRoom * limit)
        return 0.0;
    if (room < 0.0)
        return std::nullopt;
    return std::sqrt(a * room);
}

bool sameValue(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

bool sameNetwork(const LNetwork& a, const LNetwork& b)
{
    const auto sameElement = [](const MatchElement& x, const MatchElement& y) {
        return x.kind == y.kind && sameValue(x.value, y.value);
    };
    if (a.order != b.order || !sameElement(a.first, b.first) || a.second.has_value() != b.second.has_value())
        return false;
    return !a.second || sameElement(*a.second, *b.second);
}

// Element reactances as found, either of them left out where it vanishes.
struct Reactances {
    std::optional<double> shunt;
    std::optional<double> series;
};

// Written as the element next to the load first; a lone element is named by
// where it sits.
LNetwork networkOf(MatchOrder order, const Reactances& found, double frequency)
{
    if (!found.series)
        return {MatchOrder::ShuntFirst, elementFor(*found.shunt, frequency), std::nullopt};
    if (!found.shunt)
        return {MatchOrder::SeriesFirst, elementFor(*found.series, frequency), std::nullopt};
    if (order == MatchOrder::ShuntFirst)
        return {order, elementFor(*found.shunt, frequency), elementFor(*found.series, frequency)};
    return {order, elementFor(*found.series, frequency), elementFor(*found.shunt, frequency)};
}

void addOnce(std::vector<LNetwork>& networks, const LNetwork& network)
{
    for (const LNetwork& known : networks) {
        if (sameNetwork(known, network))
            return;
    }
    networks.push_back(network);
}

// The shunt element brings Re(Z) to R0 by moving the admittance G + jB along
// its constant-G line to G + jB' with G / (G^2 + B'^2) = R0; the series
// element then cancels the reactance left, -B' R0 / G.
void addShuntFirst(std::complex<double> load, double frequency, double r0, std::vector<LNetwork>& networks)
{
    const std::complex<double> admittance = 1.0 / load;
    const double g = admittance.real();
    const double b = admittance.imag();
    const std::optional<double> root = edgeRoot(g, 1.0 / r0, g);
    if (!root)
        return;
    for (const double sign : {1.0, -1.0}) {
        const double shifted = sign * *root;
        const double shuntSusceptance = shifted - b;
        Reactances found;
        if (std::abs(shuntSusceptance) > roundingRoom * std::abs(admittance))
            found.shunt = -1.0 / shuntSusceptance;
        if (shifted != 0.0)
            found.series = shifted * r0 / g;
        if (found.shunt || found.series)
            addOnce(networks, networkOf(MatchOrder::ShuntFirst, found, frequency));
    }
}

// The series element brings Re(1/Z) to 1/R0 by moving R + jX along its
// constant-R line to R + jX' with X'^2 = R (R0 - R); the shunt element then
// cancels the susceptance left, -X' / (R R0).
void addSeriesFirst(std::complex<double> load, double frequency, double r0, std::vector<LNetwork>& networks)
{
    const double r = load.real();
    const double x = load.imag();
    const std::optional<double> root = edgeRoot(r, r0, r);
    if (!root)
        return;
    for (const double sign : {1.0, -1.0}) {
        const double shifted = sign * *root;
        const double seriesReactance = shifted - x;
        Reactances found;
        if (std::abs(seriesReactance) > roundingRoom * std::sqrt(r * r0))
            found.series = seriesReactance;
        if (shifted != 0.0)
            found.shunt = -r * r0 / shifted;
        if (found.shunt || found.series)
            addOnce(networks, networkOf(MatchOrder::SeriesFirst, found, frequency));
    }
}

std::complex<double> elementImpedance(const MatchElement& element, double frequency, const PartQuality& quality)
{
    const double reactance = reactanceAt(element, frequency);
    const std::optional<double> q = element.kind == ElementKind::Inductor ? quality.coil : quality.capacitor;
    return {q ? std::abs(reactance) / *q : 0.0, reactance};
}

std::optional<std::complex<double>> parallel(std::complex<double> a, std::complex<double> b)
{
    const std::optional<std::complex<double>> ya = quotient(1.0, a);
    const std::optional<std::complex<double>> yb = quotient(1.0, b);
    if (!ya || !yb)
        return std::nullopt;
    return quotient(1.0, *ya + *yb);
}

} // namespace

MatchSolutions matchLNetworks(std::complex<double> load, double frequency, double r0)
{
    MatchSolutions solutions{MatchOutcome::NoMatch, {}, {}};
    if (!isFinite(load)) {
        solutions.reason = "the load has no finite impedance";
        return solutions;
    }
    // Rounding leaves a lossless load a resistance of a few ulps of its
    // reactance, of either sign.
    if (std::abs(load.real()) <= roundingRoom * std::abs(load)) {
        solutions.reason = "the load has no resistance (it is purely reactive)";
        return solutions;
    }
    if (load.real() < 0.0) {
        solutions.reason = "the load's resistance is below zero";
        return solutions;
    }
    const std::optional<double> vswr = rf::vswr((load - r0) / (load + r0));
    if (vswr && *vswr <= matchedVswrLimit) {
        solutions.outcome = MatchOutcome::AlreadyMatched;
        return solutions;
    }
    addShuntFirst(load, frequency, r0, solutions.networks);
    addSeriesFirst(load, frequency, r0, solutions.networks);
    solutions.outcome = MatchOutcome::Networks;
    return solutions;
}

double reactanceAt(const MatchElement& element, double frequency)
{
    const double omega = angularFrequency(frequency);
    return element.kind == ElementKind::Inductor ? omega * element.value : -1.0 / (omega * element.value);
}

MatchElement elementFor(double reactance, double frequency)
{
    const double omega = angularFrequency(frequency);
    if (reactance > 0.0)
        return {ElementKind::Inductor, reactance / omega};
    return {ElementKind::Capacitor, -1.0 / (omega * reactance)};
}

std::optional<std::complex<double>> throughNetwork(const LNetwork& network, std::complex<double> load,
                                                   double frequency, const PartQuality& quality)
{
    if (!isFinite(load))
        return std::nullopt;
    const std::complex<double> first = elementImpedance(network.first, frequency, quality);
    std::optional<std::complex<double>> seen;
    if (network.order == MatchOrder::ShuntFirst) {
        seen = parallel(load, first);
        if (seen && network.second)
            seen = *seen + elementImpedance(*network.second, frequency, quality);
    } else {
        seen = load + first;
        if (network.second)
            seen = parallel(*seen, elementImpedance(*network.second, frequency, quality));
    }
    if (!seen || !isFinite(*seen))
        return std::nullopt;
    return seen;
}

std::optional<double> matchedVswr(const LNetwork& network, std::complex<double> load, double frequency, double r0,
                                  const PartQuality& quality)
{
    const std::optional<std::complex<double>> seen = throughNetwork(network, load, frequency, quality);
    if (!seen)
        return std::nullopt;
    const std::optional<std::complex<double>> gamma = quotient(*seen - r0, *seen + r0);
    if (!gamma)
        return std::nullopt;
    return rf::vswr(*gamma);
}

} // namespace rf
