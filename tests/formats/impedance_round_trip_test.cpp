// An analyser's R and X, read as S11 and worked back as every view and the
// companion work them out, come back as written.

#include "format_test_support.h"

#include "formats/table_layout.h"
#include "rf/reflection_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace formats {
namespace {

bool withinBillionth(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-9 * std::abs(expected);
}

TEST(ImpedanceRoundTrip, GivesBackRAndXAsRead)
{
    // From a short antenna's few ohms to a high-impedance feed point, with
    // reactances of either sign up to kilohms.
    const double resistances[] = {0.75, 3.2, 12.5, 49.999, 50.0, 50.001, 73.1, 300.0, 2500.0, 9999.0};
    const double reactances[] = {-3000.0, -450.5, -12.25, -0.001, 0.001, 0.5, 35.75, 999.9, 4000.0};
    std::string text = "#Frequency(MHz);R;X\r\n";
    for (const double r : resistances) {
        for (const double x : reactances)
            text += "14.0," + std::to_string(r) + "," + std::to_string(x) + "\r\n";
    }
    for (const double z0 : {50.0, 75.0}) {
        const std::optional<TableLayout> layout
            = z0 == 50.0 ? std::nullopt : std::optional(parseTableLayout("f=1,r=2,x=3,z0=75"));
        const testing::Outcome outcome = testing::readBytes(text, "r-x.csv", layout);
        ASSERT_EQ(outcome.error, "");
        ASSERT_EQ(outcome.sweep.points.size(), std::size(resistances) * std::size(reactances));
        std::size_t i = 0;
        for (const double r : resistances) {
            for (const double x : reactances) {
                const std::complex<double> gamma = outcome.sweep.points[i++].gamma;
                const double reference = outcome.sweep.facts.referenceResistance;
                EXPECT_EQ(reference, z0);
                EXPECT_TRUE(withinBillionth(*rf::resistance(gamma, reference), std::stod(std::to_string(r))))
                    << r << " " << x << " against " << z0;
                EXPECT_TRUE(withinBillionth(*rf::reactance(gamma, reference), std::stod(std::to_string(x))))
                    << r << " " << x << " against " << z0;
            }
        }
    }
}

} // namespace
} // namespace formats
