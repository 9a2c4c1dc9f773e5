#pragma once

#include "rf/frequency_order.h"
#include "touchstone/sweep.h"

#include <complex>
#include <optional>
#include <vector>

namespace rf {

// The complex reflection coefficient of one curve at any frequency its
// points cover: what a marker reads. Built once per curve (and again after a
// reload); each reading is then a binary search, so a marker dragged over a
// million points follows live.
//
// The rules:
// - Every point of the file counts, in ascending frequency. A point whose
//   frequency is not a number is left out.
// - At the frequency of a point, that point's own value. Where several points
//   share a frequency, only the first of them in the file counts: as the
//   value there and as the neighbour on either side.
// - Between two neighbouring points, the straight line between their complex
//   values: real and imaginary part each linear in frequency.
// - No value below the lowest or above the highest frequency, at a frequency
//   that is not a number, or between a point and one at an infinite
//   frequency (no straight line joins them).
// A point whose value is not finite passes that on to its neighbourhood;
// the caller's VSWR and the like then have no finite result.
//
// The points are read where they lie and not copied; they must outlive this
// object and stay unchanged. In ascending order, as a sweep almost always
// is, nothing more is kept; else an index of four bytes a point.
class ReflectionInterpolation {
public:
    explicit ReflectionInterpolation(const touchstone::SweepPoints& points);
    explicit ReflectionInterpolation(touchstone::SweepPoints&&) = delete;

    // Frequency in MHz.
    std::optional<std::complex<double>> at(double frequency) const;

private:
    FrequencyOrder<const touchstone::ReflectionPoint*> m_order;
};

} // namespace rf
