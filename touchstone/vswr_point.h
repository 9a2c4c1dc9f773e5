#pragma once

namespace touchstone {

// One accepted measurement point, ready for plotting.
struct VswrPoint {
    double frequency; // MHz
    double vswr;      // 1 ... 20
};

} // namespace touchstone
