#pragma once

#include "number_format.h"
#include "sweep.h"
#include "text_lines.h"

#include <functional>

namespace touchstone {

using ReflectionConsumer = std::function<void(const ReflectionPoint&)>;

// Reads the reflection of `port` (1 for S11, 2 for S22, ...) at every
// frequency of the file, in file order, and hands each point to `consumer`
// before the next line is read. The port count comes from "[Number of Ports]"
// or else from the name's ".sNp" extension; a record of two or more ports
// may span lines, and a field starting with "!" ends its line's data. Z and
// Y one-port data become S against the reference resistance; multi-port
// files must hold S data.
//
// `facts` is filled as the header is read, so it holds the reference and
// ports by the first point, and is complete at the end. Throws
// touchstone::Error, which carries the line's number, at the first line it
// cannot read; and, about the file as a whole, when it cannot be read,
// changed meanwhile or memory runs out. Points already handed over stay
// handed over.
void readReflections(const TextLines& lines, const NumberFormat& format, int port,
                     const ReflectionConsumer& consumer, SweepFacts& facts);

// The same into `sweep`, which is emptied first; after an error it holds
// what was read before it.
void readSweep(const TextLines& lines, const NumberFormat& format, int port, Sweep& sweep);

} // namespace touchstone
