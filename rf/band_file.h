#pragma once

#include "rf/band_plan.h"
#include "touchstone/touchstone_error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// A band file that cannot be read. what() is the sentence for the user,
// line() the 1-based line it is about, counting comments and blank lines (0:
// the file as a whole); touchstone::messageNamingFile() adds
// "(line N of FILE)" as for a measurement.
class BandFileError : public touchstone::Error {
public:
    using touchstone::Error::Error;
};

// A band table, as the text of its band file, is at most this long wherever
// it comes from (a band file, a session, the settings, the band editor): a
// plan holds a few dozen bands, and a far longer one makes every menu and
// tooltip that lists bands crawl.
inline constexpr std::size_t largestBandTable = std::size_t(1) << 20;

// The sentence for a table over that size, as the user reads it.
std::string tooLargeTableProblem();

// Why `plan` cannot be kept as a table of its own: its band file would be
// longer than largestBandTable. None when it can.
std::optional<std::string> bandTableSizeProblem(const BandPlan& plan);

// Reads the bytes of a band file (the caller opens it): UTF-8 text (a
// byte-order mark is skipped), lines ended by LF, CR LF or CR, one band a
// line:
//
//     name<TAB>lower MHz<TAB>upper MHz
//
// Names hold blanks ("80 m"), so the name ends at the first tab; the two
// edges after it may be parted by tabs or blanks, as aligned columns are.
// "#" starts a comment to the end of the line; blank lines are skipped.
// Edges are read by parseMegahertz() and every band must pass bandProblem(),
// with a name no earlier band has. The first bad line throws BandFileError:
// nothing is taken from a file with a bad line.
//
// Text longer than largestBandTable throws BandFileError for the whole.
//
// A file of only comments and blank lines gives an empty plan, not an
// error: an empty plan is a table the user may keep (no bands marked), and
// its file has to read back.
BandPlan parseBandFile(std::string_view text);

// The file parseBandFile() reads back to the same plan, a comment line first.
// Throws std::invalid_argument naming the band when the plan fails
// bandPlanProblem(): such a file would not read back.
std::string bandFileText(const BandPlan& plan);

} // namespace rf
