#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace bench {

// A big "freq re im" sweep with ten significant digits per number, every
// point accepted by the reader.
inline void writeSampleSweep(const std::filesystem::path& path, long long lines)
{
    std::ofstream file(path, std::ios::binary);
    file << "! generated sweep for the benchmarks\n# Hz S RI R 50\n";
    char line[64];
    for (long long i = 0; i < lines; ++i) {
        const long long hertz = 1000000000LL + 1234LL * i;
        const double re = 0.6 * double(i * 7919 % 100003) / 100003.0 - 0.3;
        const double im = 0.6 * double(i * 104729 % 99991) / 99991.0 - 0.3;
        std::snprintf(line, sizeof line, "%lld %.10f %.10f\n", hertz, re, im);
        file << line;
    }
}

} // namespace bench
