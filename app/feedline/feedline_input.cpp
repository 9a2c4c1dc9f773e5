/*
 * Turns the text typed for a feedline into a CurveFeedline in metres and dB per 100 m, or into a
 * list of messages. readFeedlineInput converts the fields first and lets rf::checkFeedline judge
 * the result. On refusal it pairs each problem with the text typedIn finds for that field.
 * Conversion itself rejects nothing, so one call can report several bad fields together.
 */
#include "app/feedline/feedline_input.h"

#include "app/feedline/typed_number.h"
#include "rf/feedline.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

// Stands for unreadable text. It survives the unit factors below, since NaN times a number is
// still NaN.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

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
        // The loss frequencies are held as numbers, so the text to quote is rebuilt from the
        // number.
        return typedText(input.loss1Frequency, decimalSeparator);
    case rf::FeedlineField::Loss2Frequency:
        return typedText(input.loss2Frequency, decimalSeparator);
    }
    return QString();
}

} // namespace

QString lossUnitLength(bool inFeet)
{
    return inFeet ? QStringLiteral("100 ft") : QStringLiteral("100 m");
}

FeedlineInputResult readFeedlineInput(const FeedlineInput& input, char decimalSeparator)
{
    // A field that is not a number reads as not-a-number, which the check
    // blames with the field's own rule.
    const auto number = [&](const QString& text) { return typedNumber(text, decimalSeparator).value_or(notANumber); };
    CurveFeedline feedline;
    feedline.name = input.name;
    // Kept in the user's own unit, while line.length below is in metres.
    feedline.lengthText = input.length.trimmed();
    feedline.inFeet = input.inFeet;
    rf::Feedline& line = feedline.line;
    line.characteristicImpedance = number(input.characteristicImpedance);
    line.velocityFactor = number(input.velocityFactor);
    line.length = number(input.length) * (input.inFeet ? rf::metresPerFoot : 1.0);
    // A loss per length scales the opposite way to the length: 2 dB per 100 ft is 2 / 0.3048,
    // about 6.56 dB per 100 m. Over 50 ft (15.24 m) both come to 1 dB.
    const double perHundredMetres = input.inFeet ? 1.0 / rf::metresPerFoot : 1.0;
    line.loss1 = {input.loss1Frequency, number(input.loss1) * perHundredMetres};
    line.loss2 = {input.loss2Frequency, number(input.loss2) * perHundredMetres};
    line.direction = input.direction;

    const std::vector<rf::FeedlineProblem> problems = rf::checkFeedline(line);
    if (problems.empty())
        return feedline;
    std::vector<FeedlineInputProblem> blamed;
    for (const rf::FeedlineProblem& problem : problems) {
        const QString typed = typedIn(input, problem.field, decimalSeparator);
        // The field says "Loss at 10 MHz (dB/100 ft)", so the message does.
        const bool loss = problem.field == rf::FeedlineField::Loss1 || problem.field == rf::FeedlineField::Loss2;
        // Only meaningful when loss is true; for the other fields it goes unused.
        const double frequency = problem.field == rf::FeedlineField::Loss1 ? input.loss1Frequency : input.loss2Frequency;
        const std::string rule = loss ? QStringLiteral("the loss at %1 MHz must be a number of dB per %2, 0 or more")
                                            .arg(typedText(frequency, decimalSeparator), lossUnitLength(input.inFeet))
                                            .toStdString()
                                      : problem.message;
        blamed.push_back({problem.field, refusalText(rule, typed)});
    }
    // Never empty here, so the alternative the variant holds is enough to tell success from
    // refusal.
    return blamed;
}

} // namespace app
