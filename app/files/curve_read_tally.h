#pragma once

#include "touchstone/read_tally.h"

#include <optional>

namespace chart {
class TLineSeries;
}

namespace app {

// What the last reading of a curve's file found, kept on the curve beside
// its file; none for a curve whose file was never read.
void setReadTally(chart::TLineSeries& series, const touchstone::ReadTally& tally);
std::optional<touchstone::ReadTally> readTally(const chart::TLineSeries& series);

} // namespace app
