#include "rf/line_loss.h"

#include <cmath>
#include <limits>

namespace rf {

double LossModel::at(double frequency) const
{
    return a * std::sqrt(frequency) + b * frequency;
}

LossModel fitLoss(const LossPoint& first, const LossPoint& second)
{
    // Cramer's rule on a sqrt(f_i) + b f_i = A_i.
    const double root1 = std::sqrt(first.frequency);
    const double root2 = std::sqrt(second.frequency);
    const double determinant = root1 * root2 * (root2 - root1);
    return {(first.decibels * second.frequency - second.decibels * first.frequency) / determinant,
            (root1 * second.decibels - root2 * first.decibels) / determinant};
}

FrequencyRange nonNegativeRange(const LossModel& model)
{
    const double infinity = std::numeric_limits<double>::infinity();
    if (model.a >= 0.0 && model.b >= 0.0)
        return {0.0, infinity};
    if (model.a < 0.0 && model.b < 0.0)
        return {0.0, 0.0};
    // A(f) = sqrt(f) (a + b sqrt(f)) changes sign once, where sqrt(f) = -a / b.
    const double root = -model.a / model.b;
    const double crossing = root * root;
    if (model.b < 0.0)
        return {0.0, crossing};
    return {crossing, infinity};
}

} // namespace rf
