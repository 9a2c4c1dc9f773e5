/*
 * Decides a text's format by running tests in a fixed order and stopping at the first that
 * matches. A Touchstone extension settles it before any line is sampled; otherwise a bounded
 * sample of trimmed lines goes through header tests, then comment lines are passed over and the
 * first data row is judged. The order matters, since later tests are looser and end in a plain
 * table. The result is filled along the way, so what a test needs to report must be set before it
 * returns.
 */
#include "format_detection.h"

#include "aim_csv.h"
#include "antscope_csv.h"
#include "header_fields.h"
#include "nanovna_app_csv.h"
#include "nec_output_reader.h"
#include "vnaj_csv.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/option_line.h"
#include "touchstone/touchstone_error.h"

#include <string>
#include <vector>

namespace formats {

namespace {

// Both limits hold together, and the one reached first ends the sample, so the tests cost no more
// for a huge file than for a modest one.
constexpr std::size_t sampleSize = 65536;
constexpr std::size_t sampleLines = 200;

struct SampleLine {
    std::string text; // trimmed
    std::size_t number;
};

// Copies each line into its own string, because the walker's views point into the local `sample`,
// which is gone on return. The line number is kept beside the text, as the index in the result
// says nothing of lines passed over.
std::vector<SampleLine> firstLines(const touchstone::TextLines& lines)
{
    const touchstone::TextLines sample = touchstone::TextLines::fromBytes(lines.head(sampleSize));
    touchstone::LineWalker walker(sample);
    std::vector<SampleLine> result;
    std::string_view line;
    while (result.size() < sampleLines && walker.nextNonEmpty(line)) {
        const std::string_view trimmed = touchstone::data::trimmed(line);
        // A line of blanks trims to nothing and is dropped; the tests below rely on this when they
        // read text[0] unchecked.
        if (!trimmed.empty())
            result.push_back({std::string(trimmed), walker.lineNumber()});
    }
    return result;
}

std::string lowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().u8string();
    // Lowered so that the comparisons below need one spelling: ".S2P" and ".s2p" are the same.
    for (char& c : extension)
        c = touchstone::asciiLower(c);
    return extension;
}

// Expects a lowered extension with its dot.
bool isTouchstoneExtension(const std::string& extension)
{
    if (extension == ".ts")
        return true;
    // The size is tested first, so an empty extension is never indexed, and at least one character
    // stands between 's' and 'p'.
    if (extension.size() < 4 || extension[1] != 's' || extension.back() != 'p')
        return false;
    // Checks only what lies between 's' and 'p': in ".s12p" indexes 2 and 3, so it passes, while
    // ".snp" fails on its 'n'.
    for (std::size_t i = 2; i + 1 < extension.size(); ++i) {
        if (extension[i] < '0' || extension[i] > '9')
            return false;
    }
    return true;
}

// By its own lines; an ".out" file is taken for one too, though its
// name tells little.
bool isNecOutput(const std::vector<SampleLine>& sample, const std::string& extension, bool& told)
{
    // Holds for the early return on the title line; without that line it is set anew after the
    // loop.
    told = true;
    bool frequencyLine = false;
    bool inputParameters = false;
    for (const SampleLine& line : sample) {
        if (line.text.find("NUMERICAL ELECTROMAGNETICS CODE") != std::string::npos)
            return true;
        // The flags gather over the whole sample, so the two lines may stand anywhere in it and in
        // either order.
        frequencyLine = frequencyLine || isNecFrequencyLine(line.text);
        inputParameters = inputParameters || line.text.find("ANTENNA INPUT PARAMETERS") != std::string::npos;
    }
    // Either line alone is not enough. An ".out" file without both is still accepted, but with
    // `told` false, as a guess.
    told = frequencyLine && inputParameters;
    return told || extension == ".out";
}

// Looks for the key with its quotes and in any letter case, in the sampled lines only.
bool namesMeasurements(const std::vector<SampleLine>& sample)
{
    for (const SampleLine& line : sample) {
        std::string lowered = line.text;
        for (char& c : lowered)
            c = touchstone::asciiLower(c);
        if (lowered.find("\"measurements\"") != std::string::npos)
            return true;
    }
    return false;
}

// Blank separated numbers, three or more: a Touchstone data line.
bool isBlankSeparatedRow(const std::string& line)
{
    const std::vector<std::string_view> fields = header::words(line);
    return fields.size() >= 3 && header::isNumberRow(fields);
}

bool isOptionLine(const std::string& line)
{
    // The parser serves as the test: its result is dropped and its Error means no. Other
    // exceptions pass through.
    try {
        touchstone::parseOptionLine(line, touchstone::NumberFormat{});
        return true;
    } catch (const touchstone::Error&) {
        return false;
    }
}

// The answer for a text without a sampled line. `told` stays false, and an extension not listed
// here keeps the default, Touchstone.
DetectedFormat byExtension(const std::string& extension)
{
    DetectedFormat detected;
    if (extension == ".asd")
        detected.format = FileFormat::AntScopeAsd;
    else if (extension == ".cti" || extension == ".citi")
        detected.format = FileFormat::Citifile;
    else if (extension == ".out")
        detected.format = FileFormat::NecOutput;
    return detected;
}

} // namespace

DetectedFormat detectFormat(const touchstone::TextLines& lines)
{
    const std::string extension = lowerExtension(lines.path());
    if (isTouchstoneExtension(extension)) {
        // The format is already Touchstone by default. The first line and its number stay unset,
        // as no line has been looked at.
        DetectedFormat byName;
        byName.told = true;
        return byName;
    }
    const std::vector<SampleLine> sample = firstLines(lines);
    if (sample.empty())
        return byExtension(extension);
    const SampleLine& first = sample.front();
    DetectedFormat detected;
    detected.firstLineNumber = first.number;
    detected.firstLine = first.text;
    // Completes `detected` and returns a copy of it, leaving the other fields as they were set
    // before the call.
    const auto known = [&detected](FileFormat format, std::optional<TableLayout> layout = std::nullopt,
                                   bool told = true) {
        detected.format = format;
        detected.layout = std::move(layout);
        detected.told = told;
        return detected;
    };
    if (touchstone::startsWithIgnoringCase(first.text, "citifile"))
        return known(FileFormat::Citifile);
    // JSON; a list where an .asd's object belongs is read as one, to be told so.
    if (first.text[0] == '{' || (first.text[0] == '[' && extension == ".asd"))
        return known(FileFormat::AntScopeAsd, std::nullopt, extension == ".asd" || namesMeasurements(sample));
    // Searches the whole sample, so these lines are found even when other text precedes them.
    bool necTold = false;
    if (isNecOutput(sample, extension, necTold))
        return known(FileFormat::NecOutput, std::nullopt, necTold);
    // Must come before the comment lines are passed over, since this header itself starts with
    // '#'.
    if (std::optional<TableLayout> layout = antScopeCsvLayout(first.text, first.number))
        return known(FileFormat::AntScopeCsv, layout);
    if (std::optional<TableLayout> layout = vnaJCsvLayout(first.text, first.number))
        return known(FileFormat::VnaJCsv, layout);
    // Comments lead Touchstone files and tables alike; an option line or a
    // keyword tells Touchstone.
    std::size_t data = 0;
    while (data < sample.size() && (sample[data].text[0] == '!' || sample[data].text[0] == '#')) {
        // A '#' line that does not parse as an option line is passed over like a comment.
        if (sample[data].text[0] == '#' && isOptionLine(sample[data].text))
            return known(FileFormat::Touchstone);
        ++data;
    }
    // Nothing but comments in the sample, so Touchstone is only a guess here.
    if (data == sample.size())
        return known(FileFormat::Touchstone, std::nullopt, false);
    if (sample[data].text[0] == '[')
        return known(FileFormat::Touchstone, std::nullopt, touchstone::startsWithIgnoringCase(sample[data].text, "[version]"));
    const SampleLine& row = sample[data];
    // From here the first data row stands for the file, replacing a leading comment. Its own line
    // number goes with it, because the layouts derive from that number how many lines to skip.
    detected.firstLineNumber = row.number;
    detected.firstLine = row.text;
    if (std::optional<TableLayout> layout = aimCsvLayout(row.text, row.number))
        return known(FileFormat::AimCsv, layout);
    if (std::optional<TableLayout> layout = nanoVnaAppCsvLayout(row.text, row.number)) {
        // Set before the call below, which copies the result. Nine numbers give 2; three, five or
        // seven give 1.
        detected.ports = nanoVnaAppRowHoldsS22(row.text) ? 2 : 1;
        return known(FileFormat::NanoVnaAppCsv, layout);
    }
    // Blank separated numbers in a ".csv" go on to the plain table instead.
    if (extension != ".csv" && isBlankSeparatedRow(row.text))
        return known(FileFormat::Touchstone, std::nullopt, false);
    return known(FileFormat::Table, std::nullopt, false);
}

bool hasTouchstoneName(const std::filesystem::path& path)
{
    return isTouchstoneExtension(lowerExtension(path));
}

} // namespace formats
