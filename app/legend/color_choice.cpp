/*
 * Picks the palette index for a new curve by counting on from the number of curves, passing over
 * indices already taken.
 */
#include "app/legend/color_choice.h"

#include "app/plot/series_colors.h"

#include <algorithm>

namespace app {

int nextColorIndex(int curveCount, const std::vector<int>& indicesInUse)
{
    const int paletteSize = static_cast<int>(SeriesColors.size());
    const int counted = curveCount % paletteSize;
    if (curveCount >= paletteSize)
        return counted;
    // With 3 curves using 0, 1 and 3, the search starts at 3 and returns 4.
    for (int step = 0; step < paletteSize; ++step) {
        const int candidate = (counted + step) % paletteSize;
        if (std::find(indicesInUse.begin(), indicesInUse.end(), candidate) == indicesInUse.end())
            return candidate;
    }
    return counted;
}

} // namespace app
