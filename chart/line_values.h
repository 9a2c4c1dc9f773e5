#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace chart {

// Where the hot loops read a line's values: value i at first[i * stride].
struct StridedValues {
    StridedValues() = default;
    StridedValues(const double* first, std::size_t stride = 1) : first(first), stride(stride) {}

    double operator[](std::size_t index) const { return first[index * stride]; }
    StridedValues from(std::size_t index) const { return {first + index * stride, stride}; }

    const double* first = nullptr;
    std::size_t stride = 1;
};

// One coordinate of a line's points, read where it lies: in values of the
// line's own, or in storage the line shares with whoever made it, such as
// the frequencies inside the points of a sweep (every third double of it).
// A copy shares the storage, and the storage lives as long as any copy, so
// a line never reads memory that was given back. The values never change
// once shared; a new set of values is a new LineValues.
//
// So a point is kept once: a line over a sweep's frequencies keeps nothing
// of its x, and a line whose x are a sweep's points' reflection (the Smith
// chart) keeps nothing at all. A quantity worked out per point (a VSWR, a
// difference against a reference) keeps only its values, over shared x.
class LineValues {
public:
    LineValues() = default;
    // Values of the line's own; no copy is made.
    explicit LineValues(std::vector<double> values)
        : m_own(std::make_shared<std::vector<double>>(std::move(values)))
        , m_values{m_own->data(), 1}
        , m_count(m_own->size())
    {
    }
    // `count` values, `stride` doubles apart from `first` on, inside storage
    // that `keeper` keeps alive.
    LineValues(std::shared_ptr<const void> keeper, const double* first, std::size_t count, std::size_t stride = 1)
        : m_keeper(std::move(keeper)), m_values{first, stride}, m_count(count)
    {
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    double operator[](std::size_t index) const { return m_values[index]; }
    StridedValues values() const { return m_values; }

    // The values in order, for the standard algorithms.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = const double*;
        using reference = const double&;

        Iterator() = default;
        Iterator(StridedValues values, std::size_t index) : m_values(values), m_index(index) {}
        const double& operator*() const { return m_values.first[m_index * m_values.stride]; }
        const double& operator[](difference_type offset) const { return *(*this + offset); }
        Iterator& operator++() { ++m_index; return *this; }
        Iterator operator++(int) { Iterator before = *this; ++m_index; return before; }
        Iterator& operator--() { --m_index; return *this; }
        Iterator operator--(int) { Iterator before = *this; --m_index; return before; }
        Iterator& operator+=(difference_type offset) { m_index += std::size_t(offset); return *this; }
        Iterator& operator-=(difference_type offset) { m_index -= std::size_t(offset); return *this; }
        friend Iterator operator+(Iterator at, difference_type offset) { return at += offset; }
        friend Iterator operator+(difference_type offset, Iterator at) { return at += offset; }
        friend Iterator operator-(Iterator at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return difference_type(a.m_index) - difference_type(b.m_index);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return a.m_index != b.m_index; }
        friend bool operator<(const Iterator& a, const Iterator& b) { return a.m_index < b.m_index; }
        friend bool operator>(const Iterator& a, const Iterator& b) { return a.m_index > b.m_index; }
        friend bool operator<=(const Iterator& a, const Iterator& b) { return a.m_index <= b.m_index; }
        friend bool operator>=(const Iterator& a, const Iterator& b) { return a.m_index >= b.m_index; }

    private:
        StridedValues m_values;
        std::size_t m_index = 0;
    };
    Iterator begin() const { return {m_values, 0}; }
    Iterator end() const { return {m_values, m_count}; }

    std::vector<double> toVector() const
    {
        std::vector<double> values(m_count);
        for (std::size_t i = 0; i < m_count; ++i)
            values[i] = m_values[i];
        return values;
    }

    // The same values one for one (a value that is not a number equals none).
    friend bool operator==(const LineValues& a, const std::vector<double>& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (!(a[i] == b[i]))
                return false;
        }
        return true;
    }
    friend bool operator==(const LineValues& a, const LineValues& b) { return a == b.toVector(); }

    // The line's own values, when no copy shares them, so that their memory
    // serves the next values; else none. Leaves this empty.
    std::vector<double> takeOwn()
    {
        std::vector<double> values;
        if (m_own && m_own.use_count() == 1)
            values.swap(*m_own);
        *this = LineValues();
        return values;
    }

    // Appends to values of the line's own; shared ones are copied first.
    void push_back(double value)
    {
        makeOwn();
        m_own->push_back(value);
        m_values.first = m_own->data();
        ++m_count;
    }
    void reserve(std::size_t count)
    {
        makeOwn();
        m_own->reserve(count);
        m_values.first = m_own->data();
    }

private:
    void makeOwn()
    {
        if (!m_own || m_own.use_count() > 1)
            *this = LineValues(toVector());
    }

    std::shared_ptr<const void> m_keeper;       // storage shared with others
    std::shared_ptr<std::vector<double>> m_own; // or values of the line's own
    StridedValues m_values;
    std::size_t m_count = 0;
};

} // namespace chart
