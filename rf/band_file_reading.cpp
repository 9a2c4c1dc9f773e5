/*
 * Loads a band file whole into memory and hands the bytes to parseBandFile(), once the size is
 * within the limit and the file is seen not to have changed during the read.
 */
#include "rf/band_file_reading.h"

#include "rf/band_file.h"
#include "touchstone/regular_file.h"

#include <cstdint>
#include <string>

namespace rf {

BandPlan readBandFile(const std::filesystem::path& path)
{
    const touchstone::RegularFile file(path);
    const std::uint64_t size = file.stampAtOpening().size;
    // Tested before the buffer is allocated, so its size is bounded by largestBandFile.
    if (size > largestBandFile)
        file.fail("too long for a band file");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (file.readAt(0, bytes.data(), bytes.size()) != bytes.size() || file.currentStamp() != file.stampAtOpening())
        file.fail("the file changed while it was read");
    return parseBandFile(bytes);
}

} // namespace rf
