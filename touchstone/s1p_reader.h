#pragma once

#include "number_format.h"
#include "read_tally.h"
#include "text_lines.h"
#include "vswr_point.h"

#include <functional>

namespace touchstone {

using PointConsumer = std::function<void(const VswrPoint&)>;

// Runs the line rules over every line in order and hands each accepted point
// to `consumer` before the next line is read. Throws touchstone::Error, which
// carries the line's number, at the first line it cannot read; and, about the
// file as a whole, when it cannot be read, changed meanwhile or memory runs
// out. Points already handed over stay handed over. With a `tally`, it is
// filled with what was read up to the end or the error.
void ReadS1PPoints(const TextLines& lines, const NumberFormat& format, const PointConsumer& consumer,
                   ReadTally* tally = nullptr);

} // namespace touchstone
