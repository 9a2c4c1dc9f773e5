#pragma once

#include "rf/l_network.h"

namespace rf {

// The IEC 60063 series parts are sold in: 12 or 24 values a decade.
enum class ESeries { E12, E24 };

// The standard value nearest to `value` (above zero, finite) by ratio, as
// the series are spaced: 1.15e-6 goes to 1.2e-6 in both series, 9.6e-12 to
// 1e-11. The result is the double nearest to the decimal value, so that it
// prints as "3.3e-07" and not with trailing digits.
double nearestStandardValue(double value, ESeries series);

// `network` with each element's value replaced by its nearest standard one.
LNetwork withStandardValues(const LNetwork& network, ESeries series);

} // namespace rf
