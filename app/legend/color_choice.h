#pragma once

#include <vector>

namespace app {

// The palette entry for a new curve: entry (curves on the chart) mod 20, as
// long as no curve has been removed. After removals, while fewer than 20
// curves are on the chart, the first entry from there on that no curve on
// the chart uses, so two curves never share a colour.
int nextColorIndex(int curveCount, const std::vector<int>& indicesInUse);

} // namespace app
