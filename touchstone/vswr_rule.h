#pragma once

#include <cmath>
#include <complex>
#include <optional>

namespace touchstone {

// |gamma| and VSWR written out as the reader has always computed them, so
// that every VSWR shown is the same double as before.
inline double reflectionMagnitude(std::complex<double> gamma)
{
    const double re = gamma.real();
    const double im = gamma.imag();
    return std::sqrt(re * re + im * im);
}

inline double vswrOfMagnitude(double magnitude)
{
    return (1.0 + magnitude) / (1.0 - magnitude);
}

// What the program's VSWR rule makes of a point: kept with its VSWR, or left
// out for |gamma| >= 1 (or no number at all) or for a VSWR above 20.
enum class VswrRuling { Kept, FullReflection, AboveLargestVswr };

struct RuledVswr {
    VswrRuling ruling;
    double vswr; // only for a point kept
};

inline RuledVswr ruleOnVswr(std::complex<double> gamma)
{
    constexpr double largestVswr = 20.0;
    const double magnitude = reflectionMagnitude(gamma);
    if (!(magnitude < 1.0))
        return {VswrRuling::FullReflection, 0.0};
    const double vswr = vswrOfMagnitude(magnitude);
    if (vswr > largestVswr)
        return {VswrRuling::AboveLargestVswr, 0.0};
    return {VswrRuling::Kept, vswr};
}

// The VSWR of a point the rule keeps; none for one it leaves out.
inline std::optional<double> vswrByRule(std::complex<double> gamma)
{
    const RuledVswr ruled = ruleOnVswr(gamma);
    if (ruled.ruling != VswrRuling::Kept)
        return std::nullopt;
    return ruled.vswr;
}

} // namespace touchstone
