#pragma once

#include "rf/band_readings.h"

#include <optional>

namespace rf {

// A curve's band table figures against the reference's in the same band.
// For a fair comparison the reference's readings are of its sweep taken
// against the curve's reference resistance (rereferenced(), rereference.h).
struct BandDifference {
    // The curve's lowest VSWR in the band minus the reference's: below 0
    // where the curve's best match there is better. None unless both have a
    // point inside the band.
    std::optional<double> lowestVswr;
    // The curve's share of the band under the threshold minus the
    // reference's, -1 ... 1. None unless both reach the band.
    std::optional<double> shareUnder;
};

// `curve` and `reference` as BandReadings::inBand() gives them for one band
// and threshold.
BandDifference bandDifference(const std::optional<BandReading>& curve, const std::optional<BandReading>& reference);

} // namespace rf
