#include "rf/l_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace rf {
namespace {

using Complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

// The impedance of a part from its value alone, so that a wrong reactance
// in the arithmetic under test cannot cancel itself out here.
Complex partImpedance(const MatchElement& element, double megahertz)
{
    const double omega = 2.0 * pi * megahertz * 1e6;
    if (element.kind == ElementKind::Inductor)
        return {0.0, omega * element.value};
    return 1.0 / Complex(0.0, omega * element.value);
}

// What the source sees through the network, worked out on its own.
Complex seenBySource(const LNetwork& network, Complex load, double megahertz)
{
    const Complex first = partImpedance(network.first, megahertz);
    if (network.order == MatchOrder::ShuntFirst) {
        const Complex across = 1.0 / (1.0 / load + 1.0 / first);
        return network.second ? across + partImpedance(*network.second, megahertz) : across;
    }
    const Complex inSeries = load + first;
    return network.second ? 1.0 / (1.0 / inSeries + 1.0 / partImpedance(*network.second, megahertz)) : inSeries;
}

std::string describe(const LNetwork& network)
{
    const auto element = [](const MatchElement& e) {
        return std::string(e.kind == ElementKind::Inductor ? "L " : "C ") + std::to_string(e.value);
    };
    std::string text = network.order == MatchOrder::ShuntFirst ? "shunt-first " : "series-first ";
    text += element(network.first);
    if (network.second)
        text += ", " + element(*network.second);
    return text;
}

struct LoadCase {
    std::string name;
    Complex load;
    double megahertz;
    double r0;
    // Solutions per order, from where the load lies: shunt-first needs
    // Re(1/Z) <= 1/R0, series-first Re(Z) <= R0; on a circle's edge the two
    // roots are one, and a lone element found both ways counts once.
    std::size_t shuntFirst;
    std::size_t seriesFirst;
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<LoadCase> loadCases = {
    {"HighResistive", {2000.0, 0.0}, 7.1, 50.0, 2, 0},
    {"HighCapacitive", {1500.0, -400.0}, 3.6, 50.0, 2, 0},
    {"VeryHighEndFed", {1e5, 3e3}, 14.2, 50.0, 2, 0},
    {"HighInductive", {300.0, 200.0}, 28.5, 50.0, 2, 0},
    {"LowResistive", {10.0, 0.0}, 1.85, 50.0, 0, 2},
    {"LowInductive", {2.0, 5.0}, 7.1, 50.0, 0, 2},
    {"ShortVertical", {0.5, -10.0}, 3.6, 50.0, 2, 2},
    {"MilliohmLoad", {1e-3, 0.2}, 144.0, 50.0, 0, 2},
    {"ReactiveBothWays", {20.0, 80.0}, 7.1, 50.0, 2, 2},
    {"CapacitiveBothWays", {30.0, -150.0}, 10.1, 50.0, 2, 2},
    {"AgainstSeventyFive", {20.0, -60.0}, 21.2, 75.0, 2, 2},
    {"AgainstWindowLine", {4000.0, 900.0}, 1.9, 450.0, 2, 0},
    // Targets far from the load either way.
    {"AgainstAHugeTarget", {73.0, 40.0}, 7.1, 1e6, 0, 2},
    {"AgainstATinyTarget", {73.0, 40.0}, 7.1, 1e-3, 2, 0},
    // R = R0: a lone series capacitor, which the shunt-first arithmetic
    // finds as well; its other root is a true two-element network.
    {"OnTheResistanceCircle", {50.0, 30.0}, 7.1, 50.0, 1, 1},
    // Re(1/Z) = 1/R0: a lone shunt element, found by series-first too.
    {"OnTheConductanceCircle", {40.0, 20.0}, 7.1, 50.0, 1, 1},
    // 1 / (0.02 + jB) for B = 0.0021 and 0.0091: rounding puts each a
    // few ulps inside or outside that circle.
    {"JustInsideTheConductanceCircle", {49.454761257140035, -5.1927499319997033}, 7.1, 50.0, 1, 1},
    {"JustOutsideTheConductanceCircle", {41.424162714111134, -18.847994034920568}, 7.1, 50.0, 1, 1},
};

class MatchLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MatchLoad, EveryNetworkGivesR0Exactly)
{
    const LoadCase& c = GetParam();
    const MatchSolutions solutions = matchLNetworks(c.load, c.megahertz, c.r0);
    ASSERT_EQ(solutions.outcome, MatchOutcome::Networks);
    std::size_t shuntFirst = 0;
    std::size_t twoElements = 0;
    for (const LNetwork& network : solutions.networks) {
        SCOPED_TRACE(describe(network));
        EXPECT_GT(network.first.value, 0.0);
        if (network.second) {
            EXPECT_GT(network.second->value, 0.0);
            ++twoElements;
        }
        const Complex seen = seenBySource(network, c.load, c.megahertz);
        EXPECT_LE(std::abs(seen - c.r0), 1e-9 * c.r0) << seen;
        const std::optional<Complex> own = throughNetwork(network, c.load, c.megahertz);
        ASSERT_TRUE(own);
        EXPECT_LE(std::abs(*own - c.r0), 1e-9 * c.r0) << *own;
        const std::optional<double> vswr = matchedVswr(network, c.load, c.megahertz, c.r0);
        ASSERT_TRUE(vswr);
        EXPECT_NEAR(*vswr, 1.0, 1e-9);
        shuntFirst += network.order == MatchOrder::ShuntFirst;
    }
    EXPECT_EQ(solutions.networks.size(), c.shuntFirst + c.seriesFirst);
    // A lone element on a circle's edge is named by where it sits, so the
    // orders' counts only hold for the two-element networks and the total.
    if (twoElements == solutions.networks.size()) {
        EXPECT_EQ(shuntFirst, c.shuntFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(Matches, MatchLoad, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return info.param.name; });

TEST(MatchLoad, ALoneElementIsNamedByWhereItSits)
{
    // 50 + j30 needs only a series capacitor of -1 / (omega * -30).
    const MatchSolutions onResistance = matchLNetworks({50.0, 30.0}, 7.1, 50.0);
    int lone = 0;
    for (const LNetwork& network : onResistance.networks) {
        if (network.second)
            continue;
        ++lone;
        EXPECT_EQ(network.order, MatchOrder::SeriesFirst);
        EXPECT_EQ(network.first.kind, ElementKind::Capacitor);
        EXPECT_NEAR(network.first.value, 1.0 / (2.0 * pi * 7.1e6 * 30.0), 1e-21);
    }
    EXPECT_EQ(lone, 1);

    // 40 + j20 has Y = 0.02 - j0.01: a shunt capacitor of 0.01 S.
    const MatchSolutions onConductance = matchLNetworks({40.0, 20.0}, 7.1, 50.0);
    lone = 0;
    for (const LNetwork& network : onConductance.networks) {
        if (network.second)
            continue;
        ++lone;
        EXPECT_EQ(network.order, MatchOrder::ShuntFirst);
        EXPECT_EQ(network.first.kind, ElementKind::Capacitor);
        EXPECT_NEAR(network.first.value, 0.01 / (2.0 * pi * 7.1e6), 1e-21);
    }
    EXPECT_EQ(lone, 1);
}

TEST(MatchLoad, ShuntFirstComesFirstAndEachRootOnce)
{
    const MatchSolutions solutions = matchLNetworks({20.0, 80.0}, 7.1, 50.0);
    ASSERT_EQ(solutions.networks.size(), 4u);
    EXPECT_EQ(solutions.networks[0].order, MatchOrder::ShuntFirst);
    EXPECT_EQ(solutions.networks[1].order, MatchOrder::ShuntFirst);
    EXPECT_EQ(solutions.networks[2].order, MatchOrder::SeriesFirst);
    EXPECT_EQ(solutions.networks[3].order, MatchOrder::SeriesFirst);
    EXPECT_NE(solutions.networks[0].second->value, solutions.networks[1].second->value);
    EXPECT_NE(solutions.networks[2].first.value, solutions.networks[3].first.value);
}

struct NoNetworkCase {
    std::string name;
    Complex load;
    MatchOutcome outcome;
    std::string reasonPart;
};

void PrintTo(const NoNetworkCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoNetwork : public ::testing::TestWithParam<NoNetworkCase> {};

TEST_P(NoNetwork, SaysWhy)
{
    const NoNetworkCase& c = GetParam();
    const MatchSolutions solutions = matchLNetworks(c.load, 7.1, 50.0);
    EXPECT_EQ(solutions.outcome, c.outcome);
    EXPECT_TRUE(solutions.networks.empty());
    EXPECT_NE(solutions.reason.find(c.reasonPart), std::string::npos) << solutions.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Matches, NoNetwork,
    ::testing::Values(NoNetworkCase{"AtR0", {50.0, 0.0}, MatchOutcome::AlreadyMatched, ""},
                      // VSWR 1.0088 and 1.0084: within 1.01.
                      NoNetworkCase{"JustWithin", {50.44, 0.0}, MatchOutcome::AlreadyMatched, ""},
                      NoNetworkCase{"SlightlyReactive", {50.0, 0.42}, MatchOutcome::AlreadyMatched, ""},
                      NoNetworkCase{"PurelyInductive", {0.0, 50.0}, MatchOutcome::NoMatch, "purely reactive"},
                      NoNetworkCase{"PurelyCapacitive", {0.0, -3.0}, MatchOutcome::NoMatch, "purely reactive"},
                      NoNetworkCase{"AShort", {0.0, 0.0}, MatchOutcome::NoMatch, "purely reactive"},
                      // What rounding leaves of a reactance read from |S11| = 1.
                      NoNetworkCase{"RoundedReactive", {1e-14, 100.0}, MatchOutcome::NoMatch, "purely reactive"},
                      NoNetworkCase{"RoundedBelowZero", {-1e-14, 100.0}, MatchOutcome::NoMatch, "purely reactive"},
                      NoNetworkCase{"NegativeResistance", {-5.0, 10.0}, MatchOutcome::NoMatch, "below zero"},
                      NoNetworkCase{"Infinite", {INFINITY, 0.0}, MatchOutcome::NoMatch, "no finite impedance"},
                      NoNetworkCase{"NotANumber", {NAN, 1.0}, MatchOutcome::NoMatch, "no finite impedance"}),
    [](const auto& info) { return info.param.name; });

TEST(MatchLoad, AResistanceFarBelowTheTargetIsNoRounding)
{
    // As --z0 1e20 asks: 73 ohm is the load's own resistance, however small
    // beside R0.
    const MatchSolutions solutions = matchLNetworks({73.0, 40.0}, 7.1, 1e20);
    EXPECT_EQ(solutions.outcome, MatchOutcome::Networks) << solutions.reason;
    EXPECT_EQ(solutions.networks.size(), 2u);
}

TEST(MatchLoad, JustOutsideVswr101NeedsANetwork)
{
    // VSWR 1.012.
    const MatchSolutions solutions = matchLNetworks({50.6, 0.0}, 7.1, 50.0);
    ASSERT_EQ(solutions.outcome, MatchOutcome::Networks);
    for (const LNetwork& network : solutions.networks)
        EXPECT_LE(std::abs(seenBySource(network, {50.6, 0.0}, 7.1) - 50.0), 1e-9 * 50.0);
}

TEST(MatchElementValues, ReactanceAndValueGoBothWays)
{
    const MatchElement coil = elementFor(100.0, 7.1);
    EXPECT_EQ(coil.kind, ElementKind::Inductor);
    EXPECT_NEAR(coil.value, 100.0 / (2.0 * pi * 7.1e6), 1e-20);
    EXPECT_NEAR(reactanceAt(coil, 7.1), 100.0, 1e-12);
    EXPECT_NEAR(reactanceAt(coil, 14.2), 200.0, 1e-12);

    const MatchElement capacitor = elementFor(-100.0, 7.1);
    EXPECT_EQ(capacitor.kind, ElementKind::Capacitor);
    EXPECT_NEAR(capacitor.value, 1.0 / (2.0 * pi * 7.1e6 * 100.0), 1e-22);
    EXPECT_NEAR(reactanceAt(capacitor, 14.2), -50.0, 1e-12);
}

TEST(PartLosses, EachPartGetsItsReactanceOverQInSeries)
{
    // A series coil of j100 then a shunt capacitor of -j100 at 7.1 MHz on a
    // 10-ohm load, coil Q 50 (2 ohm) and capacitor Q 400 (0.25 ohm).
    const LNetwork network{MatchOrder::SeriesFirst, elementFor(100.0, 7.1), elementFor(-100.0, 7.1)};
    const PartQuality quality{50.0, 400.0};
    const Complex inSeries = Complex(10.0, 0.0) + Complex(2.0, 100.0);
    const Complex expected = 1.0 / (1.0 / inSeries + 1.0 / Complex(0.25, -100.0));
    const std::optional<Complex> seen = throughNetwork(network, {10.0, 0.0}, 7.1, quality);
    ASSERT_TRUE(seen);
    EXPECT_NEAR(std::abs(*seen - expected), 0.0, 1e-9);
    // Only the coil's Q: the capacitor stays ideal.
    const std::optional<Complex> coilOnly = throughNetwork(network, {10.0, 0.0}, 7.1, PartQuality{50.0, {}});
    ASSERT_TRUE(coilOnly);
    EXPECT_NEAR(std::abs(*coilOnly - 1.0 / (1.0 / inSeries + 1.0 / Complex(0.0, -100.0))), 0.0, 1e-9);
}

TEST(PartLosses, LossesSpoilAnExactMatch)
{
    const MatchSolutions solutions = matchLNetworks({12.0, -40.0}, 3.6, 50.0);
    ASSERT_FALSE(solutions.networks.empty());
    for (const LNetwork& network : solutions.networks) {
        const std::optional<double> lossy = matchedVswr(network, {12.0, -40.0}, 3.6, 50.0, PartQuality{100.0, 1000.0});
        ASSERT_TRUE(lossy);
        EXPECT_GT(*lossy, 1.0 + 1e-6);
        EXPECT_LT(*lossy, 2.0);
    }
}

} // namespace
} // namespace rf
