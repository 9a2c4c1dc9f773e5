#pragma once

#include "formats/table_layout.h"

#include <QString>

#include <optional>

namespace app {

// The columns the user chose for tables, each remembered by the table's
// header line (its first line that is neither empty nor a comment) in the
// user's settings, the latest first and at most `maxRememberedLayouts`.
constexpr int maxRememberedLayouts = 50;

std::optional<formats::TableLayout> rememberedLayout(const QString& headerLine);
void rememberLayout(const QString& headerLine, const formats::TableLayout& layout);

} // namespace app
