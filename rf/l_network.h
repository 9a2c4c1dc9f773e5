#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace rf {

// Two-element L-networks of ideal coils and capacitors that turn a load into
// a resistance R0 at one frequency. Frequencies are in MHz as everywhere in
// rf/, element values in henries and farads, impedances in ohms.

enum class ElementKind {
    Inductor, // reactance +omega L
    Capacitor, // reactance -1 / (omega C)
};

struct MatchElement {
    ElementKind kind;
    double value; // H or F, above zero
};

enum class MatchOrder {
    // Element 1 across the load, element 2 in series toward the source.
    ShuntFirst,
    // Element 1 in series with the load, element 2 across the source side.
    SeriesFirst,
};

// A network as seen from the load: `first` next to it, `second` toward the
// source. A one-element match has no `second`; its element is then named by
// where it sits: a lone series element is SeriesFirst, a lone shunt element
// ShuntFirst.
struct LNetwork {
    MatchOrder order;
    MatchElement first;
    std::optional<MatchElement> second;
};

enum class MatchOutcome {
    // The load is within VSWR 1.01 of R0: no network is needed.
    AlreadyMatched,
    // `networks` holds every solution.
    Networks,
    // No L-network of lossless parts can do it; `reason` says why.
    NoMatch,
};

struct MatchSolutions {
    MatchOutcome outcome;
    // Shunt-first before series-first, each with the root taken positive
    // before negative; a network that two ways arrive at is listed once.
    std::vector<LNetwork> networks;
    // For NoMatch: a lower-case clause without a final stop, such as "the
    // load has no resistance (it is purely reactive)".
    std::string reason;
};

// Every L-network that turns `load` at `frequency` into `r0` exactly.
// Shunt-first is possible when Re(1/Z) <= 1/R0, series-first when
// Re(Z) <= R0; each gives the two signs of the root, which coincide on the
// edge of its circle (a load within a few ulps of the edge is on it). An
// element whose reactance vanishes is left out. A load with no resistance
// (within 1e-12 of |Z|: what rounding leaves of a lossless one), a
// negative one, or one that is not finite has no match. `frequency` and `r0`
// must be finite and above zero.
MatchSolutions matchLNetworks(std::complex<double> load, double frequency, double r0);

// The reactance of an element at `frequency`.
double reactanceAt(const MatchElement& element, double frequency);

// The element of reactance `reactance` (not zero) at `frequency`: a coil for
// one above zero, else a capacitor.
MatchElement elementFor(double reactance, double frequency);

// Losses of real parts as a quality factor: each element gets a series
// resistance |X| / Q at every frequency. None: a lossless part.
struct PartQuality {
    std::optional<double> coil;
    std::optional<double> capacitor;
};

// What the source side sees with `network` between it and `load` at
// `frequency`; none where a value is not finite (an element's impedance
// vanishing against an infinite admittance, and the like).
std::optional<std::complex<double>> throughNetwork(const LNetwork& network, std::complex<double> load,
                                                   double frequency, const PartQuality& quality = {});

// The VSWR against `r0` that `network` gives `load` at `frequency`; none
// where there is no finite value.
std::optional<double> matchedVswr(const LNetwork& network, std::complex<double> load, double frequency, double r0,
                                  const PartQuality& quality = {});

} // namespace rf
