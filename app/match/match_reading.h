#pragma once

#include "rf/key_figures.h"
#include "rf/l_network.h"

#include <QString>

#include <complex>
#include <optional>
#include <vector>

namespace app {

class Curve;

// A curve matched at one frequency as it shows there: its load read as the
// marker table reads it (the load's own reflection, through its feedline,
// between the enclosing points), matched to the resistance it is shown
// against (the system impedance, else the file's reference).
struct MatchReading {
    enum class State {
        Networks,
        AlreadyMatched,
        NotReached,  // no point on either side of the frequency
        NoImpedance, // an open, or a value that is not finite
        NoMatch,     // a load no L-network matches: `reason`
    };
    State state = State::NotReached;
    double frequency = 0.0; // MHz
    double r0 = 50.0;
    std::complex<double> load; // ohms, where the state is past NoImpedance
    std::vector<rf::LNetwork> networks;
    QString reason;
};

MatchReading matchAt(const Curve& curve, double frequency);

// What one network gives the curve: the VSWR at the frequency matched and
// the 2:1 window around it, over the curve as it shows (through its
// feedline, against r0).
struct NetworkFigures {
    std::optional<double> vswr;
    std::optional<rf::Window2> bandwidth;
};

NetworkFigures networkFigures(const Curve& curve, const MatchReading& reading, const rf::LNetwork& network,
                              const rf::PartQuality& quality);

} // namespace app
