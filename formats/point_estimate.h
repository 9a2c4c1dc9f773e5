#pragma once

#include "format_detection.h"

#include "touchstone/text_lines.h"

#include <cstddef>

namespace formats {

// About how many points reading `lines` as `detected` will give, from the
// first 64 KiB and the size of the whole text, as touchstone's estimate
// does for lines of data: a measurement's "fq" for an .asd, a FREQUENCY line
// for NEC output, the count a CITIfile's VAR line gives.
std::size_t estimateSweepPoints(const touchstone::TextLines& lines, const DetectedFormat& detected);

} // namespace formats
