#pragma once

#include "rf/frequency_order.h"
#include "rf/key_figures.h"
#include "touchstone/vswr_point.h"

#include <optional>
#include <vector>

namespace rf {

// One curve's figures for one band of the band table.
struct BandReading {
    // The lowest VSWR among the points inside the band, edges included, and
    // its frequency (of equal ones the lowest frequency); none when no point
    // lies inside, as when the band falls between two points.
    std::optional<LowestPoint> lowest;
    // 0 ... 1: the length of the band where the curve lies at or under the
    // threshold, over the band's whole width. The curve is taken as straight
    // between neighbouring points and counts only where it reaches: a curve
    // that covers half the band, all of it under the threshold, gives 0.5.
    double shareUnder;
};

// The band table's figures of one curve, by the key figures' rules: the
// points are those the VSWR view shows, in ascending frequency (among equal
// frequencies in file order), a point whose frequency is not a number left
// out. Built once per curve and asked per band; the points are read where
// they lie and not copied, so they must outlive this object and stay
// unchanged (build it again after a reload).
class BandReadings {
public:
    explicit BandReadings(const std::vector<touchstone::VswrPoint>& points);
    explicit BandReadings(std::vector<touchstone::VswrPoint>&&) = delete;

    // The figures for the band [lower, upper] (MHz) at a VSWR threshold (2
    // for 2:1). None (shown as "-") when the curve does not reach the band,
    // i.e. no point lies at or between its edges and none on either side
    // encloses it, or when the band has no width.
    std::optional<BandReading> inBand(double lower, double upper, double threshold) const;

    // The lowest VSWR among the points in [lower, upper], edges included, as
    // in a band; also serves a frequency range such as the visible one.
    std::optional<LowestPoint> lowestWithin(double lower, double upper) const;

private:
    double shareUnder(double lower, double upper, double threshold) const;

    FrequencyOrder<const touchstone::VswrPoint*> m_order;
};

} // namespace rf
