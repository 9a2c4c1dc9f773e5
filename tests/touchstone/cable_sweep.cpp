// Writes the sweep of a lossless 50-ohm cable of VF 0.66, from the exact
// line equations, for the companion's time-domain tests:
//
//   companion_cable_sweep OUTPUT FIRST_MHZ STEP_MHZ COUNT METRES END
//
// END is "open", "short" or the load's ohms.

#include "line_sweeps.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 7) {
        std::fprintf(stderr, "companion_cable_sweep: needs OUTPUT FIRST_MHZ STEP_MHZ COUNT METRES END\n");
        return 1;
    }
    const std::string end = argv[6];
    const std::optional<double> termination =
        end == "open" ? std::nullopt : std::optional<double>(end == "short" ? 0.0 : std::strtod(end.c_str(), nullptr));
    const auto sweep = rf::testing::lineSweep({{50.0, 0.66, std::strtod(argv[5], nullptr), 0.0}}, termination,
                                              std::strtod(argv[2], nullptr), std::strtod(argv[3], nullptr),
                                              std::atoi(argv[4]));
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    std::fprintf(file, "# MHz S RI R 50\n");
    for (const auto& point : sweep)
        std::fprintf(file, "%.17g %.17g %.17g\n", point.frequency, point.gamma.real(), point.gamma.imag());
    return std::fclose(file) == 0 ? 0 : 1;
}
