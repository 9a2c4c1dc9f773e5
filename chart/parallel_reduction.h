#pragma once

#include "plane_reduction.h"
#include "polylines.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace chart {

// Reduces the parts of a picture's curves on helper threads beside the
// painting one and hands each reduced part back in order, so that drawing
// part k overlaps reducing the parts after it. Parts are independent, so the
// picture is the same whatever thread reduced which part. The helpers live
// for one run only; the buffers are kept from run to run, so that a repaint
// allocates nothing once they have grown.
class ParallelReduction {
public:
    // Reduces part `part` into `out`, which it finds empty, with `covered` as
    // scratch space of the thread it runs on.
    using Reduce = std::function<void(std::size_t part, CoveredPixels& covered, Polylines& out)>;
    // Takes part `part` reduced, on the thread that called run.
    using Take = std::function<void(std::size_t part, const Polylines& reduced)>;

    ParallelReduction();

    // How many threads besides the caller's reduce; 0 keeps every part on the
    // caller's thread. One fewer than the CPUs the process may use unless set.
    int helperThreads() const { return m_helperThreads; }
    void setHelperThreads(int count);

    // Reduces `count` parts, numbered from zero, and takes each in turn. An exception
    // thrown by either on any thread ends the run with every helper joined and
    // is thrown on from here. A helper the system cannot start leaves its
    // share to the others.
    void run(std::size_t count, const Reduce& reduce, const Take& take);

private:
    struct Slot {
        Polylines lines;
        bool ready = false;
    };

    void runOnOneThread(std::size_t count, const Reduce& reduce, const Take& take);

    int m_helperThreads;
    CoveredPixels m_ownPixels;
    std::vector<CoveredPixels> m_helperPixels;
    std::vector<Slot> m_slots;
};

} // namespace chart
