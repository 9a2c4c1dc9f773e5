#include "touchstone/touchstone_writer.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace touchstone {

namespace {

constexpr std::size_t pieceSize = 64 * 1024;
constexpr double hertzPerMegahertz = 1000000.0;

void appendShortest(std::string& text, double value)
{
    if (std::isnan(value)) {
        text += "nan"; // the reader takes no sign before it
        return;
    }
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

std::size_t shortestLength(double value)
{
    char buffer[32];
    return std::size_t(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

// The reader divides hertz by a million. Of the few doubles near f * 1e6 that
// give f back that way, the one with the shortest text; f * 1e6 itself when
// none does: one MHz double in some twenty falls between two such quotients
// (never one read from a file's decimals) and comes back one step off.
double hertzOf(double megahertz)
{
    constexpr int neighbours = 4;
    const double nearest = megahertz * hertzPerMegahertz;
    if (!std::isfinite(nearest))
        return nearest;
    double best = nearest;
    bool found = nearest / hertzPerMegahertz == megahertz;
    std::size_t bestLength = shortestLength(nearest);
    for (const double direction : {-INFINITY, INFINITY}) {
        double candidate = nearest;
        for (int step = 0; step < neighbours; ++step) {
            candidate = std::nextafter(candidate, direction);
            if (candidate / hertzPerMegahertz != megahertz)
                continue;
            const std::size_t length = shortestLength(candidate);
            if (!found || length < bestLength) {
                best = candidate;
                bestLength = length;
                found = true;
            }
        }
    }
    return best;
}

std::string oneLine(const std::string& comment)
{
    std::string line = comment;
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return line;
}

} // namespace

void writeTouchstone(const Sweep& sweep, const std::vector<std::string>& comments,
                     const std::function<void(std::string_view)>& write)
{
    std::string text;
    for (const std::string& comment : comments)
        text += "! " + oneLine(comment) + '\n';
    text += "# Hz S RI R ";
    appendShortest(text, sweep.facts.referenceResistance);
    text += '\n';
    for (const ReflectionPoint& point : sweep.points) {
        if (std::isnan(point.gamma.real()) || std::isnan(point.gamma.imag()))
            continue;
        appendShortest(text, hertzOf(point.frequency));
        text += ' ';
        appendShortest(text, point.gamma.real());
        text += ' ';
        appendShortest(text, point.gamma.imag());
        text += '\n';
        if (text.size() >= pieceSize) {
            write(text);
            text.clear();
        }
    }
    write(text);
}

} // namespace touchstone
