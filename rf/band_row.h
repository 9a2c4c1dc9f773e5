#pragma once

#include "rf/band_plan.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// Edges as band files and the band editor hold them: C-locale decimals in
// MHz with a point before the fraction ("7.2", "1240", "5.3515"; an exponent
// is read too). Blanks around the number are ignored. None for anything else.
std::optional<double> parseMegahertz(std::string_view text);

// The shortest plain decimal (no exponent) that parseMegahertz reads back to
// the same double.
std::string formatMegahertz(double megahertz);

// What keeps a band out of a plan, as a sentence for the user; none when it
// may go in. A name is one line of UTF-8 text without "#" (band files start
// comments with it); the edges are finite, the lower one at least 0 and
// below the upper one.
std::optional<std::string> bandProblem(const Band& band);

// One row of the band editor or of a band file: the band, or why there is
// none (`problem` is empty exactly when `band` is set). Blanks around each
// field are ignored.
struct BandRow {
    std::optional<Band> band;
    std::string problem;
};
BandRow parseBandRow(std::string_view name, std::string_view lower, std::string_view upper);

// The first band of a plan that cannot stay in it: a bad band, or a name
// that an earlier band already has (the bands are told apart by name in
// menus and tooltips).
struct PlanProblem {
    std::size_t index; // into the plan
    std::string message;
};
std::optional<PlanProblem> bandPlanProblem(const BandPlan& plan);

// The message for a band whose name an earlier band already has.
std::string repeatedNameProblem(const std::string& name);

} // namespace rf
