// touchstone-vswr: prints the points the program would plot for one file,
// read with exactly the program's reader.

#include "tools/command_line.h"
#include "rf/key_figures.h"
#include "touchstone/number_format.h"
#include "touchstone/quoted_input.h"
#include "touchstone/s1p_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int exitError = 1;
constexpr int exitUsage = 2;

const char usageText[] =
    "Usage: touchstone-vswr [--decimal C] [--thousands C] [--summary | --figures] [--] FILE\n"
    "       touchstone-vswr --help\n"
    "\n"
    "Reads a one-port Touchstone file (.s1p) with the same reader as vswr-compare\n"
    "and prints one line per accepted point: frequency in MHz, a tab, VSWR.\n"
    "Values are printed with 17 significant digits (\"%.17g\") so they read back\n"
    "to the same double; infinities and not-a-number print as inf, -inf, nan.\n"
    "\n"
    "  --decimal C    the user's decimal separator (default \".\"); \".\" is\n"
    "                 always read as a decimal point as well\n"
    "  --thousands C  the user's thousands separator (default \",\"); a field\n"
    "                 containing it is not a number, unless it is \".\"\n"
    "  --summary      print instead one line: the number of accepted points,\n"
    "                 the first and last frequency and the lowest and highest VSWR\n"
    "  --figures      print instead the curve's key figures, points taken in\n"
    "                 ascending frequency, one tab-separated line each:\n"
    "                   lowest   VSWR, frequency (the first such point on ties)\n"
    "                   window2  low edge, high edge, low edge open (0|1),\n"
    "                            high edge open (0|1): the span around the lowest\n"
    "                            point where VSWR <= 2, its edges where the line\n"
    "                            between neighbouring points crosses 2; an open\n"
    "                            edge is the sweep's end (the window reaches at\n"
    "                            least that far); only when the lowest VSWR <= 2\n"
    "                   band     lower edge, upper edge, lowest VSWR inside the\n"
    "                            band (- when no point is inside), whole band\n"
    "                            under 2:1 (yes|no); one line per amateur band the\n"
    "                            sweep reaches into\n"
    "                 nothing is printed for a file without accepted points\n"
    "  --help         show this text\n"
    "  --             what follows is the FILE, even when it starts with \"-\"\n"
    "\n"
    "A separator is one character; non-ASCII ones are reduced as the program\n"
    "reduces the locale's (a no-break space becomes a blank, and so on).\n"
    "\n"
    "Exit status: 0 when the whole file was read and printed; 1 on a file, number\n"
    "or other error, which goes to standard error after the points read before\n"
    "it (an error in a line ends in \"(line N of FILE)\"), and when the output\n"
    "cannot be written (a full disk, a closed pipe); 2 on a usage error.\n";

// Standard output could not take what was written to it.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(int reason)
        : std::runtime_error(std::string("touchstone-vswr: unable to write the output: ")
                             + std::strerror(reason != 0 ? reason : EIO))
    {
    }
};

// Stops at the first failed write: a reader that went away or a full disk
// ends the program at once rather than after the whole file.
void writeOut(const std::string& text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        throw OutputError(errno);
}

// Whatever is still buffered must reach its place before success is claimed.
void finishOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputError(errno);
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "touchstone-vswr: %s\n\n%s", message.c_str(), usageText);
    return exitUsage;
}

// One character: a single byte, or one UTF-8 sequence.
bool isOneCharacter(const char* text)
{
    const std::size_t length = std::strlen(text);
    if (length == 0)
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t expected = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    return length == expected;
}

std::string formatted(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string joined(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line + '\n';
}

// The points are kept only for --figures, which needs them all.
void printFigures(const std::vector<touchstone::VswrPoint>& points)
{
    const rf::KeyFigures figures = rf::keyFigures(points);
    if (figures.lowest)
        writeOut(joined({"lowest", formatted(figures.lowest->vswr), formatted(figures.lowest->frequency)}));
    if (const auto& window = figures.window2)
        writeOut(joined({"window2", formatted(window->lowEdge), formatted(window->highEdge),
                         window->lowEdgeOpen ? "1" : "0", window->highEdgeOpen ? "1" : "0"}));
    for (const rf::BandFigures& band : figures.bands)
        writeOut(joined({"band", formatted(band.lower), formatted(band.upper),
                         band.lowestVswr ? formatted(*band.lowestVswr) : "-", band.wholeBandUnder2 ? "yes" : "no"}));
}

struct Summary {
    std::size_t count = 0;
    double firstFrequency = 0.0;
    double lastFrequency = 0.0;
    double lowestVswr = 0.0;
    double highestVswr = 0.0;

    void add(const touchstone::VswrPoint& point)
    {
        if (count == 0) {
            firstFrequency = point.frequency;
            lowestVswr = highestVswr = point.vswr;
        }
        ++count;
        lastFrequency = point.frequency;
        lowestVswr = std::min(lowestVswr, point.vswr);
        highestVswr = std::max(highestVswr, point.vswr);
    }

    void print() const
    {
        if (count == 0) {
            writeOut("points=0\n");
            return;
        }
        writeOut("points=" + std::to_string(count) + " first_mhz=" + formatted(firstFrequency)
                 + " last_mhz=" + formatted(lastFrequency) + " min_vswr=" + formatted(lowestVswr)
                 + " max_vswr=" + formatted(highestVswr) + "\n");
    }
};

struct Request {
    std::string decimal = ".";
    std::string thousands = ",";
    bool summaryOnly = false;
    bool figuresOnly = false;
    std::string file;
};

// Prints the points, the summary or the figures of the file; returns the
// reader's error, empty when the whole file was read. What was read before
// an error is reported as well, as the window keeps the part of a curve read
// before one.
std::string printFile(const Request& request)
{
    const touchstone::NumberFormat format = touchstone::numberFormatFromLocale(request.decimal, request.thousands);
    const std::filesystem::path path = std::filesystem::u8path(request.file);
    Summary summary;
    std::vector<touchstone::VswrPoint> points;
    std::string readError;
    try {
        touchstone::TextLines lines;
        touchstone::readTextFile(path, lines);
        touchstone::ReadS1PPoints(lines, format, [&](const touchstone::VswrPoint& point) {
            if (request.summaryOnly)
                summary.add(point);
            else if (request.figuresOnly)
                points.push_back(point);
            else
                writeOut(formatted(point.frequency) + '\t' + formatted(point.vswr) + '\n');
        });
    } catch (const touchstone::Error& error) {
        readError = touchstone::messageNamingFile(error, touchstone::shownText(path.filename().u8string()));
    }
    if (request.summaryOnly)
        summary.print();
    if (request.figuresOnly)
        printFigures(points);
    return readError;
}

int run(const std::vector<std::string>& arguments)
{
    Request request;
    bool fileGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (fileGiven)
                return usageError("only one FILE can be read");
            request.file = argument;
            fileGiven = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            writeOut(usageText);
            finishOutput();
            return 0;
        } else if (argument == "--summary") {
            request.summaryOnly = true;
        } else if (argument == "--figures") {
            request.figuresOnly = true;
        } else if (argument == "--decimal" || argument == "--thousands") {
            if (i + 1 == arguments.size() || !isOneCharacter(arguments[i + 1].c_str()))
                return usageError(argument + " needs one character");
            (argument == "--decimal" ? request.decimal : request.thousands) = arguments[++i];
        } else {
            return usageError("unknown option " + argument);
        }
    }
    if (!fileGiven)
        return usageError("no FILE given");
    if (request.summaryOnly && request.figuresOnly)
        return usageError("--summary and --figures cannot be combined");

    const std::string readError = printFile(request);
    finishOutput();
    if (readError.empty())
        return 0;
    std::fprintf(stderr, "%s\n", readError.c_str());
    return exitError;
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
        return run(utf8Arguments(argc, argv));
    } catch (const std::bad_alloc&) {
        return failed("touchstone-vswr: not enough memory");
    } catch (const std::exception& error) {
        return failed(error.what());
    } catch (...) {
        return failed("touchstone-vswr: unknown error");
    }
}
