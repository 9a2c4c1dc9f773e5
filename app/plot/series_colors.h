#pragma once

#include <QColor>

#include <array>

namespace app {

// The curve palette as colour words with red in the low byte, so entry 0
// (0xA6CEE3) is red E3, green CE, blue A6: a light beige.
inline constexpr std::array<unsigned, 20> SeriesColors = {
    0xA6CEE3, 0x1F78B4, 0xB2DF8A, 0x33A02C, 0xFB9A99, 0xE31A1C, 0xFDBF6F, 0xFF7F00, 0xCAB2D6, 0x6A3D9A,
    0xFFFF99, 0xB15928, 0xB5E2E2, 0x00A9A9, 0xF2F2F2, 0x999999, 0xCCEBC5, 0x41AB5D, 0xFBB4AE, 0xE41A1C,
};

inline QColor seriesColor(int index)
{
    const unsigned word = SeriesColors[static_cast<std::size_t>(index) % SeriesColors.size()];
    return QColor(word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
}

} // namespace app
