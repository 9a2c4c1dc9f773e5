#pragma once

#include <filesystem>

namespace touchstone {

// The port count a name such as "amp.S2P" gives: N for ".sNp" in any case,
// N from 1 to 99; 1 for any other name (".s1p", ".ts", none).
int portsFromFileName(const std::filesystem::path& path);

} // namespace touchstone
