/*
 * Turns the typed texts of a feedline into numbers, lets rf::checkFeedline() judge the result, and
 * returns either the finished line or a message for each problem it reports. Parsing does not end
 * the work early: a text that cannot be read goes on as NaN, so one check finds the unreadable and
 * the out-of-range values together. typedIn() then leads from a blamed field back to the text that
 * the message quotes.
 */
#include "app/feedline/feedline_input.h"

#include "app/feedline/typed_number.h"
#include "rf/feedline.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The two loss frequencies are held as numbers, not as typed text, so they are written out with
// the user's separator to be quoted like the other fields.
QString typedIn(const FeedlineInput& input, rf::FeedlineField field, char decimalSeparator)
{
    switch (field) {
    case rf::FeedlineField::CharacteristicImpedance:
        return input.characteristicImpedance;
    case rf::FeedlineField::VelocityFactor:
        return input.velocityFactor;
    case rf::FeedlineField::Length:
        return input.length;
    case rf::FeedlineField::Loss1:
        return input.loss1;
    case rf::FeedlineField::Loss2:
        return input.loss2;
    case rf::FeedlineField::Loss1Frequency:
        return typedText(input.loss1Frequency, decimalSeparator);
    case rf::FeedlineField::Loss2Frequency:
        return typedText(input.loss2Frequency, decimalSeparator);
    }
    return QString();
}

} // namespace

FeedlineInputResult readFeedlineInput(const FeedlineInput& input, char decimalSeparator)
{
    // A field that is not a number reads as not-a-number, which the check
    // blames with the field's own rule.
    const auto number = [&](const QString& text) { return typedNumber(text, decimalSeparator).value_or(notANumber); };
    CurveFeedline feedline;
    feedline.name = input.name;
    // The typed length is kept beside the computed one, so that a length given in feet can be
    // shown again exactly as entered.
    feedline.lengthText = input.length.trimmed();
    feedline.inFeet = input.inFeet;
    rf::Feedline& line = feedline.line;
    line.characteristicImpedance = number(input.characteristicImpedance);
    line.velocityFactor = number(input.velocityFactor);
    // Always metres, whichever unit was typed. NaN times the factor is still NaN, so an unreadable
    // length reaches the check as such.
    line.length = number(input.length) * (input.inFeet ? rf::metresPerFoot : 1.0);
    line.loss1 = {input.loss1Frequency, number(input.loss1)};
    line.loss2 = {input.loss2Frequency, number(input.loss2)};
    line.direction = input.direction;

    const std::vector<rf::FeedlineProblem> problems = rf::checkFeedline(line);
    if (problems.empty())
        return feedline;
    std::vector<FeedlineInputProblem> blamed;
    for (const rf::FeedlineProblem& problem : problems)
        blamed.push_back({problem.field, refusalText(problem.message, typedIn(input, problem.field, decimalSeparator))});
    return blamed;
}

} // namespace app
