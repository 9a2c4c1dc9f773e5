#pragma once

#include "app/curves/curve_feedline.h"
#include "rf/feedline_check.h"

#include <QString>

#include <variant>
#include <vector>

namespace app {

// A feedline as typed into the dialog's fields.
struct FeedlineInput {
    QString name; // a preset's name or rf::CustomLineName
    QString characteristicImpedance;
    QString velocityFactor;
    // dB per 100 m at loss1Frequency, per 100 ft when the length is in feet
    QString loss1;
    QString loss2;
    double loss1Frequency = 10.0; // MHz
    double loss2Frequency = 100.0;
    QString length;
    bool inFeet = false;
    rf::LineDirection direction = rf::LineDirection::Remove;
};

struct FeedlineInputProblem {
    rf::FeedlineField field;
    // A sentence naming what is wrong and what was typed.
    QString message;
};

using FeedlineInputResult = std::variant<CurveFeedline, std::vector<FeedlineInputProblem>>;

// "100 m", or "100 ft" for a length in feet: what the losses are per.
QString lossUnitLength(bool inFeet);

// The line the fields describe, or every field's problem in the fields'
// order: a field that is not a number, a length below 0, a velocity factor
// outside (0, 1], a loss below 0 and whatever else the arithmetic cannot take.
FeedlineInputResult readFeedlineInput(const FeedlineInput& input, char decimalSeparator);

} // namespace app
