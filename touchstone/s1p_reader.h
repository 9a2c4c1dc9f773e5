#pragma once

#include "number_format.h"
#include "read_tally.h"
#include "text_lines.h"
#include "vswr_point.h"

#include <functional>

namespace touchstone {

using PointConsumer = std::function<void(const VswrPoint&)>;

// Reads S11 as readReflections does and hands each point the VSWR rule
// accepts to `consumer` before the next line is read. Throws as
// readReflections does; points already handed over stay handed over. With a
// `tally`, it is filled with what was read up to the end or the error.
void ReadS1PPoints(const TextLines& lines, const NumberFormat& format, const PointConsumer& consumer,
                   ReadTally* tally = nullptr);

} // namespace touchstone
