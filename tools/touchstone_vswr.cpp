// touchstone-vswr: prints what the program reads from a file, or compares
// files, read with exactly the program's reader.

#include "formats/any_format_reader.h"
#include "tools/command_line.h"
#include "tools/line_options.h"
#include "tools/mode_table.h"
#include "tools/options.h"
#include "tools/output.h"
#include "tools/reading_threads.h"
#include "touchstone/number_format.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/quoted_input.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int exitError = 1;
constexpr int exitUsage = 2;

// The modes that work every point's impedance or phase out: a file of SWR
// alone cannot give them.
bool modeNeedsPhase(const std::string& mode)
{
    return mode == "--match" || mode == "--tdr" || mode == "--tdr-peaks" || mode == "--average";
}

// Hands the file's points to `mode`; returns the reader's error, empty when
// the whole file was read. What was read before an error is reported as
// well, as the window keeps the part of a curve read before one.
std::string readFile(const Options& options, const std::string& file, Mode& mode)
{
    const touchstone::NumberFormat format = touchstone::numberFormatFromLocale(options.decimal, options.thousands);
    const std::filesystem::path path = std::filesystem::u8path(file);
    std::string readError;
    mode.beginFile(file);
    try {
        touchstone::TextLines lines;
        touchstone::readTextFile(path, lines);
        touchstone::SweepFacts facts;
        formats::readAnyReflections(
            lines, format, 1,
            [&](const touchstone::ReflectionPoint& point) {
                if (!facts.phaseKnown && modeNeedsPhase(options.mode))
                    throw touchstone::Error("\"" + touchstone::shownText(file) + "\" holds SWR alone: " + options.mode
                                            + " needs the phase");
                mode.add(point, facts, {point.gamma, facts.referenceResistance, facts.phaseKnown});
            },
            facts, readingPlan(options), options.table);
    } catch (const formats::UnknownTable& error) {
        readError = touchstone::messageNamingFile(error, touchstone::shownText(path.filename().u8string()))
            + "; name them with --table";
    } catch (const touchstone::Error& error) {
        readError = touchstone::messageNamingFile(error, touchstone::shownText(path.filename().u8string()));
    }
    mode.endFile(readError.empty());
    return readError;
}

// Every file in turn; the errors of those that could not be read whole, in
// the same order.
std::vector<std::string> printFiles(const Options& options, Mode& mode)
{
    std::vector<std::string> readErrors;
    for (const std::string& file : options.files) {
        std::string readError = readFile(options, file, mode);
        if (!readError.empty())
            readErrors.push_back(std::move(readError));
    }
    try {
        mode.finish();
    } catch (const ModeError& error) {
        readErrors.push_back(error.what());
    }
    return readErrors;
}

int run(const std::vector<std::string>& arguments)
{
    Options options;
    std::unique_ptr<Mode> mode;
    try {
        options = parseOptions(arguments);
        if (options.help) {
            writeOut(usageText);
            finishOutput();
            return 0;
        }
        mode = throughLines(options, chosenMode(options).make(options));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "touchstone-vswr: %s\n\n%s", error.what(), usageText);
        return exitUsage;
    }
    std::vector<std::string> readErrors;
    try {
        readErrors = printFiles(options, *mode);
    } catch (const InputError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return exitError;
    }
    finishOutput();
    for (const std::string& readError : readErrors)
        std::fprintf(stderr, "%s\n", readError.c_str());
    return readErrors.empty() ? 0 : exitError;
}

int failed(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    return exitError;
}

} // namespace

// Every way this can end is a message and an exit code, never an abort.
int main(int argc, char* argv[])
{
    try {
        useUtf8BinaryOutput();
        const std::vector<std::string> arguments = utf8Arguments(argc, argv);
        return run(std::vector<std::string>(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()));
    } catch (const OutputError& error) {
        return failed(error.what());
    } catch (const std::bad_alloc&) {
        return failed("touchstone-vswr: not enough memory");
    } catch (const std::exception& error) {
        return failed((std::string("touchstone-vswr: ") + error.what()).c_str());
    } catch (...) {
        return failed("touchstone-vswr: unknown error");
    }
}
