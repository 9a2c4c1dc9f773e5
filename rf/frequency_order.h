#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace rf {

// Ranks [first, end) in a FrequencyOrder.
struct RankRange {
    std::size_t first;
    std::size_t end;
};

// A curve's points in ascending frequency, stable: among equal frequencies
// they keep the order of the file. A point whose frequency is not a number
// has no place in that order and is left out. A point's rank is its place
// in that order.
//
// The points are read where they lie and never copied. A sweep is almost
// always in order already and is then read as it is; any other order costs
// one index per point. `Points` is indexable like an array of structs with a
// `frequency` (a pointer to them, or a proxy over separate arrays); the
// points must outlive the order and stay unchanged: build it again when they
// change. More points than `Index` can number throw std::length_error.
template <typename Points, typename Index = std::uint32_t>
class FrequencyOrder {
public:
    FrequencyOrder(Points points, std::size_t count)
        : m_points(points)
        , m_size(count)
    {
        if (count > std::size_t(std::numeric_limits<Index>::max()))
            throw std::length_error("too many points to put in frequency order");
        if (alreadyAscending())
            return;
        m_order.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!std::isnan(double(m_points[i].frequency)))
                m_order.push_back(Index(i));
        }
        std::stable_sort(m_order.begin(), m_order.end(), [this](Index a, Index b) {
            return m_points[a].frequency < m_points[b].frequency;
        });
        m_size = m_order.size();
        m_indexed = true;
    }

    // The number of points in the order, those without a frequency left out.
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Where the point of the given rank lies among the caller's points.
    std::size_t position(std::size_t rank) const { return m_indexed ? std::size_t(m_order[rank]) : rank; }

    decltype(auto) operator[](std::size_t rank) const { return m_points[position(rank)]; }
    double frequency(std::size_t rank) const { return (*this)[rank].frequency; }

    // The first rank whose frequency is at or above `frequency`.
    std::size_t firstAtOrAbove(double frequency) const
    {
        return partitionPoint([frequency](double here) { return here < frequency; });
    }

    // The first rank whose frequency is above `frequency`.
    std::size_t firstAbove(double frequency) const
    {
        return partitionPoint([frequency](double here) { return here <= frequency; });
    }

    // The ranks of the points whose frequency lies in [lower, upper], edges
    // included.
    RankRange within(double lower, double upper) const
    {
        const std::size_t first = firstAtOrAbove(lower);
        return {first, std::max(first, firstAbove(upper))};
    }

private:
    bool alreadyAscending() const
    {
        for (std::size_t i = 0; i < m_size; ++i) {
            const double frequency = m_points[i].frequency;
            if (std::isnan(frequency) || (i > 0 && m_points[i - 1].frequency > frequency))
                return false;
        }
        return true;
    }

    template <typename Before>
    std::size_t partitionPoint(Before before) const
    {
        std::size_t first = 0;
        std::size_t count = m_size;
        while (count > 0) {
            const std::size_t half = count / 2;
            if (before(frequency(first + half))) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first;
    }

    Points m_points;
    std::size_t m_size;
    bool m_indexed = false;
    std::vector<Index> m_order;
};

} // namespace rf
