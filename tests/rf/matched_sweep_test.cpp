/*
 * Checks the reflection of a dipole seen through a matching network, and the window around a
 * frequency where its VSWR stays at or under 2. The tests build a sweep from a series R, L and C
 * model, pick a series-first network for one frequency, pass both through matchedSweep and hand
 * the result to bandwidthAround. The expected values come from a second route: matchedVswr adds
 * the parts to the load as plain impedances, and crossing searches that VSWR for the edges.
 * Frequencies are in MHz throughout, and the sweep and the network must be given the same
 * reference resistance.
 */
#include "rf/matched_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace rf {
namespace {

using Complex = std::complex<double>;
using touchstone::ReflectionPoint;

constexpr double pi = 3.14159265358979323846;

// A dipole near its resonance: series R, L and C, resonant at 7.0 MHz.
Complex dipole(double megahertz)
{
    const double omega = 2.0 * pi * megahertz * 1e6;
    const double inductance = 20e-6;
    // Resonance needs C = 1 / (w0^2 L): with 20 uH at 7.0 MHz this comes to about 25.8 pF.
    const double capacitance = 1.0 / (std::pow(2.0 * pi * 7.0e6, 2) * inductance);
    // The reactance is 0 at 7.0 MHz and about +25 ohm at 7.1, so the load there is near 25 + j25
    // ohm and needs matching against 50 or 75 ohm.
    return {25.0, omega * inductance - 1.0 / (omega * capacitance)};
}

Complex reflection(Complex z, double reference)
{
    return (z - reference) / (z + reference);
}

// The sweep 6.9 ... 7.3 MHz in kHz steps, each point an exact multiple.
touchstone::SweepPoints dipoleSweep(double reference, double from = 6.9, double to = 7.3)
{
    touchstone::SweepPoints points;
    // Counting in whole kHz keeps rounding errors from adding up along the sweep. Rounding the
    // ends, not truncating them, keeps a product just under an integer from losing a point; both
    // ends are included, so the defaults give 401 points.
    for (int khz = int(std::lround(from * 1000)); khz <= int(std::lround(to * 1000)); ++khz) {
        const double megahertz = khz / 1000.0;
        points.push_back({megahertz, reflection(dipole(megahertz), reference)});
    }
    return points;
}

double vswrOf(Complex gamma)
{
    // Holds for |gamma| below 1: at 1 the denominator is 0, and beyond it the result turns
    // negative.
    return (1.0 + std::abs(gamma)) / (1.0 - std::abs(gamma));
}

Complex partImpedance(const MatchElement& element, double megahertz)
{
    const double omega = 2.0 * pi * megahertz * 1e6;
    // The value is in henry or farad, as omega is in rad/s. Any kind other than an inductor is
    // taken as a capacitor.
    return element.kind == ElementKind::Inductor ? Complex(0.0, omega * element.value)
                                                 : 1.0 / Complex(0.0, omega * element.value);
}

// The matched dipole worked out on its own, for the series-first networks
// these tests use.
double matchedVswr(const LNetwork& network, double megahertz, double reference)
{
    const Complex inSeries = dipole(megahertz) + partImpedance(network.first, megahertz);
    // The second part lies across the series sum, so admittances add. The network must have a
    // second part, which seriesFirstAt ensures.
    const Complex seen = 1.0 / (1.0 / inSeries + 1.0 / partImpedance(*network.second, megahertz));
    return vswrOf(reflection(seen, reference));
}

LNetwork seriesFirstAt(double megahertz, double reference)
{
    const MatchSolutions solutions = matchLNetworks(dipole(megahertz), megahertz, reference);
    for (const LNetwork& network : solutions.networks) {
        // Both conditions matter to matchedVswr: it puts the first part in series and dereferences
        // the second.
        if (network.order == MatchOrder::SeriesFirst && network.second)
            return network;
    }
    throw std::logic_error("no series-first network");
}

TEST(MatchedSweep, EveryPointSeesTheLoadThroughTheParts)
{
    // Against 75 ohm, as a curve shown against a system impedance is.
    const touchstone::SweepPoints sweep = dipoleSweep(75.0);
    const LNetwork network = seriesFirstAt(7.1, 75.0);
    const touchstone::SweepPoints matched = matchedSweep(sweep, 75.0, network);
    ASSERT_EQ(matched.size(), sweep.size());
    for (std::size_t i = 0; i < sweep.size(); i += 50) {
        EXPECT_EQ(matched[i].frequency, sweep[i].frequency);
        EXPECT_NEAR(vswrOf(matched[i].gamma), matchedVswr(network, sweep[i].frequency, 75.0), 1e-9);
    }
    // Point 200 is 6900 + 200 kHz = 7.1 MHz, the frequency the network was made for, so the match
    // must be perfect there.
    EXPECT_NEAR(vswrOf(matched[200].gamma), 1.0, 1e-9);
}

TEST(MatchedSweep, APointWithoutAnImpedanceIsLeftOut)
{
    touchstone::SweepPoints sweep = dipoleSweep(50.0, 7.0, 7.002);
    // Gamma 1 is an open, whose impedance would need a division by 1 - 1 = 0. Only this point may
    // go; the three around it must stay in their order.
    sweep.insert(sweep.begin() + 1, ReflectionPoint{7.0015, {1.0, 0.0}});
    const touchstone::SweepPoints matched = matchedSweep(sweep, 50.0, seriesFirstAt(7.0, 50.0));
    ASSERT_EQ(matched.size(), 3u);
    EXPECT_EQ(matched[0].frequency, 7.0);
    EXPECT_EQ(matched[1].frequency, 7.001);
    EXPECT_EQ(matched[2].frequency, 7.002);
}

// Where the independent VSWR crosses 2, by halving.
double crossing(const LNetwork& network, double inside, double outside)
{
    // `inside` keeps a VSWR of at most 2 while the gap halves, so it may start above or below
    // `outside`. A hundred halvings take the 0.2 MHz gap down to the resolution of a double.
    for (int i = 0; i < 100; ++i) {
        const double middle = 0.5 * (inside + outside);
        (matchedVswr(network, middle, 50.0) <= 2.0 ? inside : outside) = middle;
    }
    return inside;
}

TEST(MatchBandwidth, EdgesWhereTheMatchedCurveCrossesTwo)
{
    const LNetwork network = seriesFirstAt(7.1, 50.0);
    const touchstone::SweepPoints matched = matchedSweep(dipoleSweep(50.0), 50.0, network);
    const std::optional<Window2> window = bandwidthAround(matched, 7.1);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->lowEdgeOpen);
    EXPECT_FALSE(window->highEdgeOpen);
    // Straight lines between points a kHz apart: a few hertz off at most.
    EXPECT_NEAR(window->lowEdge, crossing(network, 7.1, 6.9), 1e-5);
    EXPECT_NEAR(window->highEdge, crossing(network, 7.1, 7.3), 1e-5);
    EXPECT_LT(window->lowEdge, 7.1);
    EXPECT_GT(window->highEdge, 7.1);

    // Between points, the same window.
    const std::optional<Window2> between = bandwidthAround(matched, 7.1005);
    // 7.1005 lies halfway between two points of the sweep. The edges must be identical, not just
    // near, as both queries fall in the same stretch under 2.
    ASSERT_TRUE(between);
    EXPECT_EQ(between->lowEdge, window->lowEdge);
    EXPECT_EQ(between->highEdge, window->highEdge);
}

TEST(MatchBandwidth, OpenWhereTheSweepEndsUnderTwo)
{
    const LNetwork network = seriesFirstAt(7.1, 50.0);
    const touchstone::SweepPoints matched = matchedSweep(dipoleSweep(50.0, 7.09, 7.11), 50.0, network);
    const std::optional<Window2> window = bandwidthAround(matched, 7.1);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->lowEdgeOpen);
    EXPECT_TRUE(window->highEdgeOpen);
    // Exact comparison works because 7090 / 1000.0 rounds to the same double as the literal 7.09.
    // An open edge reports the sweep's end, not a crossing.
    EXPECT_EQ(window->lowEdge, 7.09);
    EXPECT_EQ(window->highEdge, 7.11);
    // At the sweep's last point.
    const std::optional<Window2> atEnd = bandwidthAround(matched, 7.11);
    ASSERT_TRUE(atEnd);
    EXPECT_EQ(atEnd->highEdge, 7.11);
    EXPECT_TRUE(atEnd->highEdgeOpen);
    EXPECT_EQ(atEnd->lowEdge, 7.09);
}

TEST(MatchBandwidth, NoneAboveTwoOrOutsideTheSweep)
{
    const LNetwork network = seriesFirstAt(7.1, 50.0);
    const touchstone::SweepPoints matched = matchedSweep(dipoleSweep(50.0), 50.0, network);
    EXPECT_FALSE(bandwidthAround(matched, 6.8));
    EXPECT_FALSE(bandwidthAround(matched, 7.4));
    EXPECT_FALSE(bandwidthAround(matched, NAN));
    // Makes sure that the next expectation fails to find a window because of the VSWR, as 6.9 is
    // itself a point of the sweep.
    ASSERT_GT(matchedVswr(network, 6.9, 50.0), 2.0);
    EXPECT_FALSE(bandwidthAround(matched, 6.9));
    const touchstone::SweepPoints unmatched = dipoleSweep(50.0);
    // Near 25 + j25 ohm against 50 the VSWR is about 2.6, so without the network there is no
    // window at 7.1.
    ASSERT_GT(vswrOf(unmatched[200].gamma), 2.0);
    EXPECT_FALSE(bandwidthAround(unmatched, 7.1));
    EXPECT_FALSE(bandwidthAround({}, 7.1));
}

} // namespace
} // namespace rf
