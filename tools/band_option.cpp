/*
 * Turns the --bands option into a band plan, with the built-in plan as the default, and tells
 * which modes use one.
 */
#include "tools/band_option.h"

#include "rf/band_file_reading.h"
#include "tools/options.h"
#include "touchstone/touchstone_error.h"

#include <filesystem>
#include <stdexcept>

bool modeUsesBands(const std::string& mode)
{
    return mode == "--figures" || mode == "--band-table";
}

rf::BandPlan chosenBandPlan(const Options& options)
{
    if (!options.bands)
        return rf::builtInBands();
    // Keys are tried before paths, so a band file named just like a key is not opened by that bare
    // name.
    if (const std::optional<rf::PresetPlan> preset = rf::presetFromKey(*options.bands))
        return rf::presetBands(*preset);
    const std::filesystem::path path = std::filesystem::u8path(*options.bands);
    try {
        return rf::readBandFile(path);
    } catch (const touchstone::Error& error) {
        throw std::runtime_error("--bands: " + touchstone::messageNamingFile(error, path.filename().u8string()));
    }
}
