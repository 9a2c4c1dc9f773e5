#pragma once

#include "rf/band_file.h"
#include "rf/band_plan.h"

#include <cstddef>
#include <filesystem>

namespace rf {

// A band file holds a few dozen lines; anything much longer is not one.
inline constexpr std::size_t largestBandFile = largestBandTable;

// Opens the band file at `path` and reads its plan as parseBandFile() does.
// Throws touchstone::Error ("Unable to open file \"<path>\": <reason>") when
// it cannot be read whole or is longer than largestBandFile, and
// BandFileError with the line for a bad line.
BandPlan readBandFile(const std::filesystem::path& path);

} // namespace rf
