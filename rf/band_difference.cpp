/*
 * Subtracts the reference's band figures from the curve's, leaving a difference empty unless both
 * sides supply it, so a missing reading never counts as 0.
 */
#include "rf/band_difference.h"

namespace rf {

BandDifference bandDifference(const std::optional<BandReading>& curve, const std::optional<BandReading>& reference)
{
    BandDifference difference;
    if (!curve || !reference)
        return difference;
    difference.shareUnder = curve->shareUnder - reference->shareUnder;
    if (curve->lowest && reference->lowest)
        difference.lowestVswr = curve->lowest->vswr - reference->lowest->vswr;
    return difference;
}

} // namespace rf
