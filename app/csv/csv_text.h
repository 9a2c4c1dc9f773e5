#pragma once

#include <QByteArray>

#include <vector>

namespace app {

class Curve;

// The curves' points as a spreadsheet opens them: UTF-8 with a byte-order
// mark (so that names outside ASCII survive), CR LF line ends, a header row,
// then one row per point each curve shows (through its feedline, against the
// system impedance), in file order: file, MHz, VSWR, return loss (dB), R and
// X (ohms, series), then the rest of what an analyser shows, as
// pointFigures() lists it. Names are quoted; numbers take a decimal point and the
// fewest digits that read back to the same double. A value with no finite
// result is left empty. With a reference, then the differences to it: ΔVSWR,
// ΔRL (dB), ΔR and ΔX (ohms) and |ΔΓ|, each the point's value less the
// reference's read at its frequency, as the marker table reads them; empty
// where the reference does not reach.
QByteArray csvText(const std::vector<const Curve*>& curves, const Curve* reference = nullptr);

} // namespace app
