#pragma once

#include "reflection_point.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace touchstone {

// What a file tells about its points besides the points: known once its
// header is read, and complete after the last record.
struct SweepFacts {
    double referenceResistance = 50.0; // ohms, the points' reflection is against it
    int ports = 1;
    int port = 1;               // whose reflection the points hold: 1 for S11, 2 for S22
    bool s22Measured = false;   // two-port files: S22 holds more than a placeholder
    // False for a file of SWR alone: each point's gamma is then |gamma| as a
    // real number, and nothing that needs the phase (R, X, |Z|, the phase,
    // the Smith chart, a feedline, another reference) can be worked out.
    bool phaseKnown = true;
};

// Storage that leaves a point made without a value (resize(), a count in
// the constructor) as the memory holds it: the reader sizes a sweep for the
// points it expects and its threads write them straight into place, instead
// of one thread zeroing hundreds of megabytes first. Whoever makes points
// that way writes each before anyone reads it.
template <class T>
struct UnzeroedAllocator {
    using value_type = T;

    UnzeroedAllocator() = default;
    template <class U>
    UnzeroedAllocator(const UnzeroedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* points, std::size_t count) noexcept { std::allocator<T>().deallocate(points, count); }

    template <class U>
    void construct(U*) noexcept
    {
    }
    template <class U, class... Arguments>
    void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }

    template <class U>
    bool operator==(const UnzeroedAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const UnzeroedAllocator<U>&) const noexcept
    {
        return false;
    }
};

using SweepPoints = std::vector<ReflectionPoint, UnzeroedAllocator<ReflectionPoint>>;

// The sweep of one file: every point as read, in file order, before any rule
// about which points can be shown.
struct Sweep {
    SweepPoints points;
    SweepFacts facts;
};

} // namespace touchstone
