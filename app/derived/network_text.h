#pragma once

#include "rf/l_network.h"

#include <QString>

namespace app {

// An L-network's parts in words, `significant` digits a value.

// "330 pF", "1.2 µH".
QString partText(const rf::MatchElement& element, int significant, char decimalSeparator);
// "330 pF / 1.2 µH": from the load toward the source.
QString partsText(const rf::LNetwork& network, int significant, char decimalSeparator);
// "330 pF across the load, then 1.2 µH in series toward the source".
QString placementText(const rf::LNetwork& network, int significant, char decimalSeparator);
// "Shunt first" or "Series first"; a lone part: "Across the load" or "In series".
QString orderText(const rf::LNetwork& network);

} // namespace app
