#pragma once

#include <complex>

namespace touchstone {

// One point of a file as read: the frequency and the complex reflection
// coefficient (S11, or the port chosen), against the file's reference
// resistance. Every point the file holds, before any VSWR rule.
struct ReflectionPoint {
    double frequency; // MHz
    std::complex<double> gamma;
};

} // namespace touchstone
