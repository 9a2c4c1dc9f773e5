#pragma once

#include "number_format.h"
#include "sweep.h"
#include "sweep_reader.h"
#include "text_lines.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace touchstone {

struct ReadControl;

// How a file is read: on how many threads, in pieces of what size, and
// with whom its progress is shared.
struct ReadingPlan {
    unsigned threads = 1;
    // The text is cut into pieces of at least this size, each at a line
    // start; larger on large files read by many threads (128 KiB a thread,
    // up to a mebibyte), so that fewer are handed on while each thread still
    // gets dozens of them.
    std::uint64_t pieceSize = std::uint64_t(256) << 10;
    // Smaller texts are read on the calling thread alone: threads would
    // cost more than they save.
    std::uint64_t smallestShared = std::uint64_t(4) << 20;
    ReadControl* control = nullptr; // may be null
    // readSweepOnThreads() only: called on the calling thread as the points
    // come in, in file order, with how many of the sweep's points are read
    // and will not change, so that work on them goes on while the rest is
    // read. The end is not told: the caller sees it.
    std::function<void(std::size_t count)> pointsRead;
};

// Reads as readReflections does, and gives the same points in the same order
// to `consumer`, on the calling thread, and the same first error with its
// line number; but with `plan.threads` threads, each reading pieces of the
// text ahead of the calling thread, which hands the points on in file order.
// The pieces are read with the state the header left (option line,
// keywords); an option or keyword line among the data ends that guess, and
// the rest of the text is read on the calling thread alone, as are files
// of more than one port or for another port than S11, whose records may
// span lines. With a `plan.control` that asks for a stop, throws ReadStopped.
void readReflectionsOnThreads(const TextLines& lines, const NumberFormat& format, int port,
                              const ReflectionConsumer& consumer, SweepFacts& facts, const ReadingPlan& plan);

// The same into `sweep`, which is emptied first; after an error it holds
// what was read before it. The threads write the points they read straight
// into the sweep's room (its capacity, or the estimate of the points), each
// piece once the pieces before it are counted; beyond that room the points
// are handed on in order as above.
void readSweepOnThreads(const TextLines& lines, const NumberFormat& format, int port, Sweep& sweep,
                        const ReadingPlan& plan);

} // namespace touchstone
