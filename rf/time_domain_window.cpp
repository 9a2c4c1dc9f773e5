/*
 * Computes a window's weight across the band and converts windows to and from their text form. The
 * same text serves both directions: the name written for a window is one the parser accepts.
 */
#include "rf/time_domain_window.h"

#include "touchstone/number_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rf {

namespace {

constexpr double pi = 3.14159265358979323846;

// The modified Bessel function of order 0 by its power series, whose terms
// (x/2)^2k / (k!)^2 stay finite for every beta allowed.
double besselI0(double x)
{
    const double quarterSquare = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    // The terms grow while k is below x / 2, then shrink fast, so the loop ends once a term no
    // longer changes the sum. For x = 0 the first term is already 0 and the result is 1.
    for (int k = 1; term > 1e-17 * sum; ++k) {
        term *= quarterSquare / (double(k) * double(k));
        sum += term;
    }
    return sum;
}

} // namespace

double windowWeight(const TimeDomainWindow& window, double x)
{
    switch (window.kind) {
    case TimeDomainWindowKind::Rectangular:
        return 1.0;
    case TimeDomainWindowKind::Hann:
        return 0.5 * (1.0 + std::cos(pi * x));
    case TimeDomainWindowKind::Kaiser:
        break;
    }
    // The lower bound of 0 keeps an x rounded just past 1 from giving the root of a negative
    // number. With beta 6 the weight at the edge is about 0.015; with beta 0 it is 1 everywhere.
    return besselI0(window.beta * std::sqrt(std::max(0.0, 1.0 - x * x))) / besselI0(window.beta);
}

std::optional<TimeDomainWindow> parseTimeDomainWindow(std::string_view text)
{
    if (text == "rect")
        return TimeDomainWindow{TimeDomainWindowKind::Rectangular, 0.0};
    if (text == "hann")
        return TimeDomainWindow{TimeDomainWindowKind::Hann, 0.0};
    if (text == "kaiser")
        return TimeDomainWindow{};
    constexpr std::string_view kaiser = "kaiser:";
    if (text.substr(0, kaiser.size()) != kaiser)
        return std::nullopt;
    double beta = 0.0;
    // Written as a negated range so that NaN is refused too.
    if (touchstone::parseTypedNumber(text.substr(kaiser.size()), beta) != touchstone::NumberStatus::Ok
        || !(beta >= 0.0 && beta <= largestKaiserBeta))
        return std::nullopt;
    return TimeDomainWindow{TimeDomainWindowKind::Kaiser, beta};
}

std::string timeDomainWindowName(const TimeDomainWindow& window)
{
    switch (window.kind) {
    case TimeDomainWindowKind::Rectangular:
        return "rect";
    case TimeDomainWindowKind::Hann:
        return "hann";
    case TimeDomainWindowKind::Kaiser:
        break;
    }
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, window.beta);
    return "kaiser:" + std::string(buffer, result.ptr);
}

} // namespace rf
