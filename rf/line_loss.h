#pragma once

namespace rf {

// A line's matched loss at one frequency, as a datasheet gives it.
struct LossPoint {
    double frequency; // MHz
    double decibels;  // dB per 100 m
};

// A(f) = a sqrt(f) + b f in dB per 100 m, f in MHz: the conductors' loss
// grows as sqrt(f), the dielectric's as f.
struct LossModel {
    double a; // dB per 100 m per sqrt(MHz)
    double b; // dB per 100 m per MHz

    double at(double frequency) const; // dB per 100 m; not a number below 0 MHz
};

// The model through both points exactly. The frequencies must differ and be
// above zero, the losses at least zero (checkFeedline says so).
//
// Figures that grow more slowly than sqrt(f) give b < 0, faster than f give
// a < 0; typical datasheet values of LMR-400 and RG-59 give a slightly
// negative b. Such a fit is allowed: it passes through both points and stays
// at or above zero between them, but beyond (a / b)^2 MHz (above it when
// b < 0, below it when a < 0) it turns negative, a gain no line has. There
// the model does not hold and the arithmetic leaves the points out.
LossModel fitLoss(const LossPoint& first, const LossPoint& second);

// Where the model's loss is at least zero, in MHz; `highest` is infinite
// when it stays so upwards.
struct FrequencyRange {
    double lowest;
    double highest;
};
FrequencyRange nonNegativeRange(const LossModel& model);

} // namespace rf
