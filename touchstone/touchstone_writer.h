#pragma once

#include "touchstone/sweep.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace touchstone {

// A sweep as a one-port Touchstone file: each of `comments` as a "!" line,
// the option line "# Hz S RI R <reference resistance>", then one line per
// point in the sweep's order: frequency in hertz, real and imaginary part of
// its reflection, separated by one blank, "\n" after every line. Every
// number is the shortest text from which this program's reader gets the
// same double back: the reflection as it is, the frequency as the hertz
// whose reading in MHz is the point's frequency (where no hertz gives it
// exactly, as for a few frequencies worked out rather than read, the one
// that comes nearest). An infinity is written "inf" or "-inf", a frequency
// that is not a number "nan", as the reader takes them; a point whose
// reflection is not a number is left out, as the reader refuses it. A line
// break in a comment becomes a blank, so that each stays one line.
//
// The text is handed to `write` in pieces of some 64 KB, in order, so that
// a long sweep is never held twice; whatever `write` throws ends the work.
void writeTouchstone(const Sweep& sweep, const std::vector<std::string>& comments,
                     const std::function<void(std::string_view)>& write);

} // namespace touchstone
