#pragma once

#include "rf/feedline.h"
#include "touchstone/sweep.h"

#include <complex>
#include <optional>
#include <vector>

namespace rf {

// What is done to a sweep before the VSWR rule: feedlines removed or added,
// then the result taken against a system impedance.
struct LineChain {
    // Applied in this order, each to the impedance the one before gave: when
    // removing, the first is the one at the analyser; when adding, the one at
    // the load. Each must pass checkFeedline.
    std::vector<Feedline> lines;
    // Ohms, above zero; none: the file's own reference resistance.
    std::optional<double> systemImpedance;
};

// True when the chain changes nothing: no lines, and no system impedance
// other than `reference`.
bool leavesAsRead(const LineChain& chain, double reference);

// The reflection coefficient `gamma` (against `reference` ohms, as the file
// gives it) at `frequency` (MHz) after the chain: Z = R0 (1 + G) / (1 - G),
// each line in turn, then (Z - Rs) / (Z + Rs). None where a step's
// denominator vanishes, a value is not finite or a line's fitted loss is
// below zero. A chain that leaves the sweep as read gives `gamma` unchanged.
std::optional<std::complex<double>> throughChain(std::complex<double> gamma, double frequency, double reference,
                                                 const LineChain& chain);

// throughChain on every point of a sweep, in order; the points it leaves out
// are dropped. The VSWR rule is still to be applied to the result.
touchstone::SweepPoints throughChain(const touchstone::SweepPoints& points,
                                                      double reference, const LineChain& chain);

// The same for the points [first, last), appended to `out`: a long sweep
// worked through a part at a time.
void appendThroughChain(const touchstone::ReflectionPoint* first, const touchstone::ReflectionPoint* last,
                        double reference, const LineChain& chain, touchstone::SweepPoints& out);

} // namespace rf
