/*
 * Cuts a text into pieces that begin at line starts.
 */
#include "piece_reading.h"

#include <algorithm>

namespace formats::pieces {

std::vector<std::uint64_t> pieceStarts(const touchstone::TextLines& lines, std::uint64_t first,
                                       std::uint64_t pieceSize)
{
    std::vector<std::uint64_t> starts{first};
    const std::uint64_t end = lines.endOffset();
    // A piece size of 0 counts as 1, so that each step moves on. An empty range gets its end
    // added, making one empty piece.
    while (starts.back() < end)
        starts.push_back(lines.lineStartAfterLineEnds(starts.back() + std::max<std::uint64_t>(pieceSize, 1)));
    if (starts.size() == 1)
        starts.push_back(end);
    return starts;
}

} // namespace formats::pieces
