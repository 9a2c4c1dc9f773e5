#pragma once

#include "text_lines.h"

#include <cstddef>

namespace touchstone {

// About how many points a walk over `lines` will give, from the lines that
// look like data in the first 64 KiB and the size of the whole text; cheap,
// to reserve room for the points before reading them. Headers longer than
// the sample or unusual lines make it low; otherwise it errs an eighth high.
std::size_t estimatePointCount(const TextLines& lines);

} // namespace touchstone
