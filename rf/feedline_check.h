#pragma once

#include "rf/feedline.h"

#include <string>
#include <vector>

namespace rf {

enum class FeedlineField {
    CharacteristicImpedance,
    VelocityFactor,
    Length,
    Loss1Frequency,
    Loss1,
    Loss2Frequency,
    Loss2,
};

struct FeedlineProblem {
    FeedlineField field;
    // For the user, a lower-case clause without a final stop, unit-free so
    // that it fits a length in feet too: "the velocity factor must be above 0
    // and at most 1".
    std::string message;
};

// Every field the arithmetic cannot take, at most one problem per field, in
// the enum's order; empty when the line can be used. Each value must be a
// finite number; Zc > 0, 0 < VF <= 1, length >= 0, both frequencies > 0 and
// different (the second is the one blamed), both losses >= 0. Losses that
// fit a model with a negative coefficient are accepted (see fitLoss).
std::vector<FeedlineProblem> checkFeedline(const Feedline& line);

} // namespace rf
