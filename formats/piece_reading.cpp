#include "piece_reading.h"

#include <algorithm>

namespace formats::pieces {

std::vector<std::uint64_t> pieceStarts(const touchstone::TextLines& lines, std::uint64_t first,
                                       std::uint64_t pieceSize)
{
    std::vector<std::uint64_t> starts{first};
    const std::uint64_t end = lines.endOffset();
    while (starts.back() < end)
        starts.push_back(lines.lineStartAfterLineEnds(starts.back() + std::max<std::uint64_t>(pieceSize, 1)));
    if (starts.size() == 1)
        starts.push_back(end);
    return starts;
}

std::size_t walkChunk(std::uint64_t pieceSize)
{
    return std::size_t(std::clamp<std::uint64_t>(pieceSize, 1, touchstone::LineWalker::defaultChunkSize));
}

bool isLackOfMemory(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace formats::pieces
