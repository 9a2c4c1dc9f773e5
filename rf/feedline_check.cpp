/*
 * Tests the numbers of a Feedline one after another and collects a message for each field that is
 * out of range, rather than stopping at the first. The tests stand in the order of FeedlineField,
 * and the result keeps that order. Only the second loss frequency is also compared with another
 * field.
 */
#include "rf/feedline_check.h"

#include <cmath>

namespace rf {

namespace {

bool positive(double value)
{
    // Infinity is above 0 too, so the comparison alone would let it through.
    return std::isfinite(value) && value > 0.0;
}

bool notNegative(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

} // namespace

std::vector<FeedlineProblem> checkFeedline(const Feedline& line)
{
    std::vector<FeedlineProblem> problems;
    const auto blame = [&problems](FeedlineField field, const char* message) { problems.push_back({field, message}); };

    if (!positive(line.characteristicImpedance))
        blame(FeedlineField::CharacteristicImpedance, "the characteristic impedance must be a number of ohms above 0");
    if (!positive(line.velocityFactor) || line.velocityFactor > 1.0)
        blame(FeedlineField::VelocityFactor, "the velocity factor must be a number above 0 and at most 1");
    if (!notNegative(line.length))
        blame(FeedlineField::Length, "the length must be a number, 0 or more");
    if (!positive(line.loss1.frequency))
        blame(FeedlineField::Loss1Frequency, "the first loss frequency must be a number of MHz above 0");
    if (!notNegative(line.loss1.decibels))
        blame(FeedlineField::Loss1, "the loss at the first frequency must be a number of dB per 100 m, 0 or more");
    // The `else` holds this field to one problem: with both frequencies at 0, each is blamed for
    // not being above 0 and their equality goes unmentioned.
    if (!positive(line.loss2.frequency))
        blame(FeedlineField::Loss2Frequency, "the second loss frequency must be a number of MHz above 0");
    else if (line.loss2.frequency == line.loss1.frequency)
        blame(FeedlineField::Loss2Frequency, "the second loss frequency must differ from the first");
    if (!notNegative(line.loss2.decibels))
        blame(FeedlineField::Loss2, "the loss at the second frequency must be a number of dB per 100 m, 0 or more");
    return problems;
}

} // namespace rf
