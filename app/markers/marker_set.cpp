/*
 * Keeps the markers in a vector sorted by number and reports changes through signals. Calls that
 * alter nothing, such as moving a marker to where it already is, return before any signal.
 */
#include "app/markers/marker_set.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

MarkerSet::MarkerSet(QObject* parent) : QObject(parent) {}

std::optional<int> MarkerSet::add(double frequency)
{
    if (isFull() || !std::isfinite(frequency))
        return std::nullopt;
    int number = 1;
    auto place = m_markers.begin();
    // Numbers are sorted without repeats, so the first one that differs from the count marks the
    // lowest gap: with 1, 2 and 4 the walk stops at 4 with number 3, and inserting there keeps the
    // order.
    while (place != m_markers.end() && place->number == number) {
        ++number;
        ++place;
    }
    m_markers.insert(place, Marker{number, frequency});
    emit added(number);
    emit changed();
    return number;
}

void MarkerSet::move(int number, double frequency)
{
    const auto found =
        std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; });
    if (found == m_markers.end() || !std::isfinite(frequency) || found->frequency == frequency)
        return;
    found->frequency = frequency;
    emit changed();
}

void MarkerSet::remove(int number)
{
    const auto found =
        std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; });
    if (found == m_markers.end())
        return;
    m_markers.erase(found);
    emit changed();
}

void MarkerSet::clear()
{
    if (m_markers.empty())
        return;
    m_markers.clear();
    emit changed();
}

QColor markerColor(int number)
{
    // Strong colours, told apart from each other and from a white plot.
    static constexpr std::array<QRgb, MarkerSet::maximum> colors = {
        0xD62728, 0x1F3FB4, 0x2A8A2A, 0x9467BD, 0xE36F00, 0x8C564B, 0xC2188B, 0x0F8F9F,
    };
    // Clamping keeps the index inside the table: 0 gets the first colour, 9 the last. fromRgb
    // ignores alpha, so the entries need none.
    return QColor::fromRgb(colors[std::size_t(std::clamp(number, 1, MarkerSet::maximum) - 1)]);
}

} // namespace app
