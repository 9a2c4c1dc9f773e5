/*
 * Turns band files into band plans and back. parseBandFile() checks the text as a whole, then cuts
 * it into lines, drops comments and blanks, and hands the rest to bandOfLine(), which splits the
 * fields and leaves judging them to parseBandRow(). bandFileText() checks the plan before writing
 * it, and the size check measures that same text.
 */
#include "rf/band_file.h"

#include "rf/band_row.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace rf {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view header = "# name<TAB>lower MHz<TAB>upper MHz\n";

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool isUtf16(std::string_view text)
{
    return startsWith(text, "\xFF\xFE") || startsWith(text, "\xFE\xFF");
}

// The line starting at `begin` without its line end (LF, CR LF or CR);
// `begin` moves past the line end.
std::string_view nextLine(std::string_view text, std::size_t& begin)
{
    const std::size_t start = begin;
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    // One past the end of the text when the last line has no line end; parseBandFile()'s loop
    // stops there.
    begin = end + 1;
    // CR LF counts as one line end; taken as two, it would put every later line number in an error
    // too high.
    if (end < text.size() && text[end] == '\r' && begin < text.size() && text[begin] == '\n')
        ++begin;
    return text.substr(start, end - start);
}

std::string_view withoutComment(std::string_view line)
{
    // Without a "#", find() gives npos and the whole line is kept.
    return line.substr(0, line.find('#'));
}

bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The edge fields after the name's tab: runs of tabs and blanks part them.
std::vector<std::string_view> edgeFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t begin = text.find_first_not_of(" \t");
    while (begin != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        fields.push_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(" \t", end);
    }
    return fields;
}

Band bandOfLine(std::string_view line, std::size_t lineNumber)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        throw BandFileError("No tab after the band name (a line is: name, tab, lower MHz, tab, upper MHz)",
                            lineNumber);
    const std::vector<std::string_view> edges = edgeFields(line.substr(tab + 1));
    if (edges.size() > 2)
        throw BandFileError("Unexpected text after the upper edge: \"" + std::string(edges[2]) + "\"", lineNumber);
    // A missing edge goes in as an empty field, so parseBandRow() decides on it and words the
    // problem.
    BandRow row = parseBandRow(line.substr(0, tab), edges.size() > 0 ? edges[0] : std::string_view(),
                               edges.size() > 1 ? edges[1] : std::string_view());
    if (!row.band)
        throw BandFileError(row.problem, lineNumber);
    return std::move(*row.band);
}

} // namespace

std::string tooLargeTableProblem()
{
    return "the band table is larger than " + std::to_string(largestBandTable >> 20)
           + " MiB as a band file, far more than a band plan holds";
}

std::optional<std::string> bandTableSizeProblem(const BandPlan& plan)
{
    // Builds the whole text to measure it, so a plan that fails bandPlanProblem() throws
    // std::invalid_argument here as well.
    if (bandFileText(plan).size() > largestBandTable)
        return tooLargeTableProblem();
    return std::nullopt;
}

BandPlan parseBandFile(std::string_view text)
{
    if (text.size() > largestBandTable)
        throw BandFileError(tooLargeTableProblem());
    if (isUtf16(text))
        throw BandFileError("The band file is UTF-16 text; band files are read as UTF-8");
    if (startsWith(text, utf8Mark))
        text.remove_prefix(utf8Mark.size());

    BandPlan plan;
    std::unordered_set<std::string> names;
    std::size_t begin = 0;
    for (std::size_t lineNumber = 1; begin < text.size(); ++lineNumber) {
        // The comment goes first, so a line holding just a comment counts as blank. Skipped lines
        // still advance lineNumber.
        const std::string_view line = withoutComment(nextLine(text, begin));
        if (isBlankLine(line))
            continue;
        Band band = bandOfLine(line, lineNumber);
        // The set keeps its own copy of the name, as the band is moved into the plan afterwards.
        if (!names.insert(band.name).second)
            throw BandFileError(repeatedNameProblem(band.name), lineNumber);
        plan.push_back(std::move(band));
    }
    return plan;
}

std::string bandFileText(const BandPlan& plan)
{
    // The index counts from 0, the message from 1.
    if (const std::optional<PlanProblem> problem = bandPlanProblem(plan))
        throw std::invalid_argument("Band " + std::to_string(problem->index + 1) + ": " + problem->message);
    // The header starts with "#", so reading the file back skips it.
    std::string text(header);
    for (const Band& band : plan)
        text += band.name + '\t' + formatMegahertz(band.lower) + '\t' + formatMegahertz(band.upper) + '\n';
    return text;
}

} // namespace rf
