/*
 * Starts from one valid feedline, spoils it with a small change per case and checks which fields
 * checkFeedline blames. An accepted line gives an empty list; a rejected one gives its problems in
 * a fixed field order, the first with its exact message. A last test runs the whole preset table
 * through the same check and through the lookup by name.
 */
#include "rf/feedline_check.h"

#include "rf/line_presets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rf {
namespace {

struct CheckCase {
    std::string name;
    // Works on a fresh copy in each test, so a case names just what differs from the preset and no
    // change leaks into the next one.
    std::function<void(Feedline&)> change; // applied to RG-213/U, 30 m
    std::vector<FeedlineField> fields;     // those blamed, in order
    std::string firstMessage;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class FeedlineCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FeedlineCheck, BlamesExactlyTheFieldsTheArithmeticCannotTake)
{
    const CheckCase& c = GetParam();
    // The lookup returns a pointer that is null for an unknown name, and it is dereferenced
    // unchecked here. The preset's name must therefore stay in the table.
    Feedline line = feedlineFrom(*findLinePreset("RG-213/U"), 30.0, LineDirection::Remove);
    c.change(line);
    const std::vector<FeedlineProblem> problems = checkFeedline(line);
    std::vector<FeedlineField> fields;
    for (const FeedlineProblem& problem : problems)
        fields.push_back(problem.field);
    // Compares the whole list, so an extra, a missing or a misplaced problem fails the case, as
    // does a field blamed twice.
    EXPECT_EQ(fields, c.fields);
    if (!problems.empty()) {
        EXPECT_EQ(problems.front().message, c.firstMessage);
    }
}

const double nan = std::nan("");
const double infinity = HUGE_VAL;

using F = FeedlineField;

// These sit on the limits that are still allowed: length 0, loss 0 and a velocity factor of
// exactly 1. The two loss points may come in either order of frequency, and the loss may grow
// faster than the frequency does.
INSTANTIATE_TEST_SUITE_P(
    Accepted, FeedlineCheck,
    ::testing::Values(CheckCase{"AsPreset", [](Feedline&) {}, {}, ""},
                      CheckCase{"ZeroLength", [](Feedline& l) { l.length = 0.0; }, {}, ""},
                      CheckCase{"VelocityFactorOne", [](Feedline& l) { l.velocityFactor = 1.0; }, {}, ""},
                      CheckCase{"Lossless", [](Feedline& l) { l.loss1.decibels = l.loss2.decibels = 0.0; }, {}, ""},
                      CheckCase{"FrequenciesSwapped", [](Feedline& l) { std::swap(l.loss1, l.loss2); }, {}, ""},
                      CheckCase{"LossFasterThanFrequency", [](Feedline& l) { l.loss2.decibels = 40.0; }, {}, ""},
                      CheckCase{"TinyZc", [](Feedline& l) { l.characteristicImpedance = 1e-3; }, {}, ""}),
    [](const auto& info) { return info.param.name; });

// Zero is refused for the impedance, the velocity factor and the frequencies, though it is fine
// for length and loss. SecondFrequencyAsFirst depends on the preset's first loss frequency being
// exactly 10 MHz; with another value there the two would differ and the case would fail. When they
// are equal, the second one is blamed.
INSTANTIATE_TEST_SUITE_P(
    Rejected, FeedlineCheck,
    ::testing::Values(
        CheckCase{"ZcZero", [](Feedline& l) { l.characteristicImpedance = 0.0; }, {F::CharacteristicImpedance},
                  "the characteristic impedance must be a number of ohms above 0"},
        CheckCase{"ZcNotANumber", [](Feedline& l) { l.characteristicImpedance = nan; }, {F::CharacteristicImpedance},
                  "the characteristic impedance must be a number of ohms above 0"},
        CheckCase{"VelocityFactorZero", [](Feedline& l) { l.velocityFactor = 0.0; }, {F::VelocityFactor},
                  "the velocity factor must be a number above 0 and at most 1"},
        CheckCase{"VelocityFactorAboveOne", [](Feedline& l) { l.velocityFactor = 1.0000001; }, {F::VelocityFactor},
                  "the velocity factor must be a number above 0 and at most 1"},
        CheckCase{"LengthNegative", [](Feedline& l) { l.length = -0.5; }, {F::Length},
                  "the length must be a number, 0 or more"},
        CheckCase{"LengthInfinite", [](Feedline& l) { l.length = infinity; }, {F::Length},
                  "the length must be a number, 0 or more"},
        CheckCase{"FirstFrequencyZero", [](Feedline& l) { l.loss1.frequency = 0.0; }, {F::Loss1Frequency},
                  "the first loss frequency must be a number of MHz above 0"},
        CheckCase{"FirstLossNegative", [](Feedline& l) { l.loss1.decibels = -0.1; }, {F::Loss1},
                  "the loss at the first frequency must be a number of dB per 100 m, 0 or more"},
        CheckCase{"SecondFrequencyNegative", [](Feedline& l) { l.loss2.frequency = -100.0; }, {F::Loss2Frequency},
                  "the second loss frequency must be a number of MHz above 0"},
        CheckCase{"SecondFrequencyAsFirst", [](Feedline& l) { l.loss2.frequency = 10.0; }, {F::Loss2Frequency},
                  "the second loss frequency must differ from the first"},
        CheckCase{"SecondLossNotANumber", [](Feedline& l) { l.loss2.decibels = nan; }, {F::Loss2},
                  "the loss at the second frequency must be a number of dB per 100 m, 0 or more"},
        CheckCase{"EveryField",
                  [](Feedline& l) {
                      // Filled by position, so the order here must follow the members of Feedline:
                      // impedance, velocity factor, length, the two loss points as frequency and
                      // decibels, then the direction. Reordering the members would put these
                      // values in the wrong fields.
                      l = {-50.0, 2.0, -1.0, {nan, -1.0}, {infinity, -infinity}, LineDirection::Add};
                  },
                  {F::CharacteristicImpedance, F::VelocityFactor, F::Length, F::Loss1Frequency, F::Loss1,
                   F::Loss2Frequency, F::Loss2},
                  "the characteristic impedance must be a number of ohms above 0"}),
    [](const auto& info) { return info.param.name; });

TEST(LinePresets, AllPassTheCheckAndAreFoundByNameInAnyCase)
{
    for (const LinePreset& preset : LinePresets) {
        SCOPED_TRACE(std::string(preset.name));
        // Guards the table itself: a preset added with a bad number fails here, with its name in
        // the trace.
        EXPECT_TRUE(checkFeedline(feedlineFrom(preset, 30.0, LineDirection::Remove)).empty());
        std::string lower(preset.name);
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // and a plain char can be negative.
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // Compares addresses: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(findLinePreset(lower), &preset);
    }
    // Case is ignored but the name must be complete, so the start of "RG-213/U" finds nothing. The
    // name for a custom line is not a preset either.
    EXPECT_EQ(findLinePreset("RG-213"), nullptr);
    EXPECT_EQ(findLinePreset(CustomLineName), nullptr);
}

} // namespace
} // namespace rf
