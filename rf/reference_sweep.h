#pragma once

#include "rf/frequency_order.h"
#include "touchstone/reflection_point.h"
#include "touchstone/sweep.h"

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

namespace rf {

// A sweep read at the frequencies of another's points: the reference a
// curve is compared with, or one of the curves of an average.
//
// It is read as a marker reads it (ReflectionInterpolation): its points in
// ascending frequency, stable, one whose frequency is not a number left
// out; at a point's frequency that point's value, of points sharing one the
// first in the file; between two, real and imaginary part each straight in
// frequency; no value outside its span or beside a point at an infinite
// frequency. What it reads there is then taken against the resistance asked
// for (rereferenced(), impedance.h), as the marker table takes a curve's
// reading against the system impedance, so that a reference's own row and
// the differences to it agree.
//
// The sweep is read where it lies and not copied: it must outlive this
// object and stay unchanged (build it again after a reload). Building it
// costs one pass over the points, and an index of four bytes a point for a
// sweep not in ascending order. The readings are const and share nothing,
// so several threads may read one reference at once, a curve each.
class ReferenceSweep {
public:
    explicit ReferenceSweep(const touchstone::Sweep& sweep);
    explicit ReferenceSweep(touchstone::Sweep&&) = delete;

    // Ohms, the sweep's own.
    double referenceResistance() const { return m_reference; }

    // The reflection at `frequency` (MHz) against `against` ohms; none
    // where the sweep does not reach. A value that is not finite is passed
    // on, and one that cannot be taken against `against` (an open against
    // another resistance) is not a number.
    std::optional<std::complex<double>> at(double frequency, double against) const;

    // The reflection at the frequency of each of `count` points against
    // `against` ohms: out[i] for points[i], not a number (in both parts)
    // where the sweep does not reach or the point's frequency is not a
    // number. Each out[i] is exactly at(points[i].frequency, against).
    //
    // One walk over both in ascending frequency, with no search per point:
    // the points may come in any order (ascending costs nothing more, any
    // other an index of four bytes a point), and need not be a whole curve,
    // so a long one may be read a block at a time. Allocates nothing for
    // points in ascending order; else throws std::bad_alloc or
    // std::length_error as FrequencyOrder does.
    void readAt(const touchstone::ReflectionPoint* points, std::size_t count, double against,
                std::complex<double>* out) const;

    // readAt() for every point of `curve`, against its reference
    // resistance: the reference's reflection beside each of the curve's.
    std::vector<std::complex<double>> readAlong(const touchstone::Sweep& curve) const;

    // readAt() for points put in frequency order already, for a caller that
    // needs that order for more than this reading: out[curve.position(r)]
    // for each rank r. Entries of points the order leaves out (no
    // frequency) are not written. Allocates nothing.
    void readAt(const FrequencyOrder<const touchstone::ReflectionPoint*>& curve, double against,
                std::complex<double>* out) const;

private:
    double m_reference;
    FrequencyOrder<const touchstone::ReflectionPoint*> m_order;
};

} // namespace rf
