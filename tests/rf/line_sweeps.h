#pragma once

#include "touchstone/sweep.h"

#include <cmath>
#include <complex>
#include <optional>
#include <vector>

namespace rf::testing {

// Sweeps of cables worked out from the exact line equations, for what the
// time-domain transform must find in them.

constexpr double lightSpeed = 299792458.0;

struct Section {
    double zc;        // ohm
    double vf;
    double length;    // m
    double lossAt100; // dB per 100 m at 100 MHz, growing as sqrt(f)
};

// S11 against `reference` of the sections (the first at the analyser) ended
// in `termination` ohms, or open when none, at `megahertz`. Each section
// turns the reflection at its far end into e^(-2 gamma l) times it, and a
// change of Zc is taken as a reflection against the new one.
inline std::complex<double> lineReflection(const std::vector<Section>& sections, std::optional<double> termination,
                                           double megahertz, double reference)
{
    using Complex = std::complex<double>;
    constexpr double pi = 3.14159265358979323846;
    const auto rereferenced = [](Complex gamma, double from, double to) {
        return (from * (1.0 + gamma) - to * (1.0 - gamma)) / (from * (1.0 + gamma) + to * (1.0 - gamma));
    };
    double zc = sections.empty() ? reference : sections.back().zc;
    Complex gamma = termination ? (*termination - zc) / (*termination + zc) : 1.0;
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
        gamma = rereferenced(gamma, zc, section->zc);
        zc = section->zc;
        const double alpha = section->lossAt100 * std::sqrt(megahertz / 100.0) / 100.0 / (20.0 * std::log10(std::exp(1.0)));
        const double beta = 2.0 * pi * megahertz * 1e6 / (section->vf * lightSpeed);
        // Skin-effect loss comes with as much phase (a resistance growing as
        // (1 + j) sqrt(f)), which keeps the line causal: nothing comes back
        // before it was sent.
        gamma *= std::exp(-2.0 * Complex(alpha, beta + alpha) * section->length);
    }
    return rereferenced(gamma, zc, reference);
}

// `count` points from `first` MHz in steps of `step`.
inline touchstone::SweepPoints lineSweep(const std::vector<Section>& sections,
                                                          std::optional<double> termination, double first,
                                                          double step, int count, double reference = 50.0)
{
    touchstone::SweepPoints points;
    for (int i = 0; i < count; ++i) {
        const double megahertz = first + i * step;
        points.push_back({megahertz, lineReflection(sections, termination, megahertz, reference)});
    }
    return points;
}

} // namespace rf::testing
