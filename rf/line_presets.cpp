/*
 * Finds a feedline preset by name with a scan of the table, and joins a preset's values with a
 * length and direction into a Feedline.
 */
#include "rf/line_presets.h"

#include "touchstone/ascii_case.h"

namespace rf {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Equal sizes keep b[i] in range below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (touchstone::asciiLower(a[i]) != touchstone::asciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace

const LinePreset* findLinePreset(std::string_view name)
{
    for (const LinePreset& preset : LinePresets) {
        // The pointer refers to the constant table, so it stays valid for the whole run.
        if (sameIgnoringCase(preset.name, name))
            return &preset;
    }
    return nullptr;
}

Feedline feedlineFrom(const LinePreset& preset, double length, LineDirection direction)
{
    return {preset.characteristicImpedance, preset.velocityFactor, length, preset.loss1, preset.loss2, direction};
}

} // namespace rf
