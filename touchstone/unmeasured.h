#pragma once

#include <complex>

namespace touchstone {

// The placeholders writers put where a two-port file's S22 was not measured.
inline bool isPlaceholder(std::complex<double> value)
{
    return value == std::complex<double>(0.0, 0.0) || value == std::complex<double>(1.0, 0.0);
}

} // namespace touchstone
