#pragma once

#include "app/window/ufrmMain.h"

#include <memory>

namespace bench {

// The window at its designed size, shown, with `curves` antennas measured
// over 1.8 ... 30 MHz at `points` points each: a resonance per curve, a
// resistance that climbs with frequency, and measurement noise drawn from
// `seed`.
std::unique_ptr<TfrmMain> windowWithAntennas(int curves, int points, unsigned seed);

} // namespace bench
