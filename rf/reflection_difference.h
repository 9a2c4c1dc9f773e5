#pragma once

#include "rf/reference_sweep.h"
#include "touchstone/sweep.h"

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

namespace rf {

// How a curve differs from a reference: a quantity of the curve's
// reflection minus the same quantity of the reference's at that frequency,
// both against the curve's reference resistance. R, X, |Z| and Q do not
// depend on that resistance: to keep them the loads' own digit for digit, compare
// the loads' own reflections for them (through the feedline, against the
// file's reference), and the shown ones for the rest.
enum class Difference {
    Vswr,               // VSWR - VSWR of the reference
    ReturnLoss,         // dB
    Resistance,         // series R, ohms
    Reactance,          // series X, ohms
    ImpedanceMagnitude, // |Z|, ohms
    Phase,              // of gamma, degrees, wrapped to (-180, 180]
    Reflection,         // |gamma - gamma of the reference|, 0 ... 2 for passive loads
    QualityFactor,      // |X| / R
    ReflectionMagnitude // |gamma| - |gamma of the reference|
};

// The difference at one frequency: `gamma` the curve's reflection, `reference`
// the reference's, both against `referenceResistance` ohms. None where
// either side has no finite value of the quantity (reflection_quantities.h:
// no VSWR for |gamma| >= 1, no return loss or phase for gamma = 0, no R, X
// or |Z| for an open, no Q where R <= 0), or a reflection is not finite. Equal reflections give
// exactly 0. What a marker table's row shows against the reference.
std::optional<double> difference(Difference which, std::complex<double> gamma, std::complex<double> reference,
                                 double referenceResistance);

// A curve against a reference at every point of the curve, in the curve's
// order: what a difference view draws and the companion's difference
// columns print. Both sides are read as a marker reads them at the point's
// frequency (ReferenceSweep): the reference between its points, then taken
// against the curve's resistance; the curve at its own point, but
// where its file repeats a frequency the first point there counts for all
// of them. So a curve against itself is 0 at every point, and a marker on
// the difference reads what the line shows.
//
// Built once per curve and reference (and again when either changes): one
// walk over both in frequency order, no search per point (a curve out of
// order is put in order first, four bytes a point while it is built).
// Curves are independent, so each may be built on a helper thread against
// one shared ReferenceSweep. Keeps 16 bytes a point (32 for a curve that
// repeats a frequency); the curve is read where it lies and must outlive
// this and stay unchanged. Throws std::bad_alloc.
class CurveDifference {
public:
    CurveDifference(const touchstone::Sweep& curve, const ReferenceSweep& reference);
    CurveDifference(touchstone::Sweep&&, const ReferenceSweep&) = delete;

    // The curve's points.
    std::size_t size() const { return m_reference.size(); }

    // At point i: the curve's reflection and the reference's (not a number
    // where the reference does not reach or the point has no frequency),
    // against the curve's reference resistance.
    std::complex<double> curve(std::size_t i) const;
    std::complex<double> reference(std::size_t i) const { return m_reference[i]; }

    // difference() at the points [first, first + count): out[k] for point
    // first + k, not a number where there is none, so that a chart draws a
    // gap. A long curve may be done a block at a time, any block on any
    // thread. Allocates nothing.
    void differences(Difference which, std::size_t first, std::size_t count, double* out) const;

private:
    const touchstone::Sweep& m_curve;
    std::vector<std::complex<double>> m_reference;
    // The curve as a marker reads it; empty while that is its points as they
    // stand (a curve that repeats no frequency).
    std::vector<std::complex<double>> m_markerReading;
};

} // namespace rf
