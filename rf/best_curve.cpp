/*
 * Picks the lowest entry in one pass, where the strict `<` keeps the earlier of equal values: 1.5,
 * none, 1.2, 1.2 gives index 2.
 */
#include "rf/best_curve.h"

#include <cmath>

namespace rf {

std::optional<std::size_t> bestCurve(const std::vector<std::optional<double>>& vswrs)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < vswrs.size(); ++i) {
        const std::optional<double>& vswr = vswrs[i];
        if (vswr && !std::isnan(*vswr) && (!best || *vswr < *vswrs[*best]))
            best = i;
    }
    return best;
}

} // namespace rf
