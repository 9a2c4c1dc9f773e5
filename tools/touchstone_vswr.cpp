// touchstone-vswr: prints the points the program would plot for one file,
// read with exactly the program's reader.

#include "tools/command_line.h"
#include "rf/key_figures.h"
#include "touchstone/number_format.h"
#include "touchstone/s1p_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int exitError = 1;
constexpr int exitUsage = 2;

const char usageText[] =
    "Usage: touchstone-vswr [--decimal C] [--thousands C] [--summary | --figures] FILE\n"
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
    "\n"
    "A separator is one character; non-ASCII ones are reduced as the program\n"
    "reduces the locale's (a no-break space becomes a blank, and so on).\n"
    "\n"
    "Exit status: 0 when the whole file was read; 1 on a file, number or other\n"
    "error, which goes to standard error after the points read before it (an\n"
    "error in a line ends in \"(line N of FILE)\"); 2 on a usage error.\n";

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

// The points are kept only for --figures, which needs them all.
void printFigures(const std::vector<touchstone::VswrPoint>& points)
{
    const rf::KeyFigures figures = rf::keyFigures(points);
    if (figures.lowest)
        std::printf("lowest\t%s\t%s\n", formatted(figures.lowest->vswr).c_str(),
                    formatted(figures.lowest->frequency).c_str());
    if (figures.window2)
        std::printf("window2\t%s\t%s\t%d\t%d\n", formatted(figures.window2->lowEdge).c_str(),
                    formatted(figures.window2->highEdge).c_str(), figures.window2->lowEdgeOpen ? 1 : 0,
                    figures.window2->highEdgeOpen ? 1 : 0);
    for (const rf::BandFigures& band : figures.bands)
        std::printf("band\t%s\t%s\t%s\t%s\n", formatted(band.lower).c_str(), formatted(band.upper).c_str(),
                    band.lowestVswr ? formatted(*band.lowestVswr).c_str() : "-", band.wholeBandUnder2 ? "yes" : "no");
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
            std::printf("points=0\n");
            return;
        }
        std::printf("points=%zu first_mhz=%s last_mhz=%s min_vswr=%s max_vswr=%s\n", count,
                    formatted(firstFrequency).c_str(), formatted(lastFrequency).c_str(),
                    formatted(lowestVswr).c_str(), formatted(highestVswr).c_str());
    }
};

// The points read before the error stay printed.
int failed(const std::string& message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
    return exitError;
}

} // namespace

int main(int argc, char* argv[])
{
    std::string decimal = ".";
    std::string thousands = ",";
    bool summaryOnly = false;
    bool figuresOnly = false;
    const std::string* file = nullptr;

    useUtf8BinaryOutput();
    const std::vector<std::string> arguments = utf8Arguments(argc, argv);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (argument == "--summary") {
            summaryOnly = true;
        } else if (argument == "--figures") {
            figuresOnly = true;
        } else if (argument == "--decimal" || argument == "--thousands") {
            if (i + 1 == arguments.size() || !isOneCharacter(arguments[i + 1].c_str()))
                return usageError(argument + " needs one character");
            (argument == "--decimal" ? decimal : thousands) = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usageError("unknown option " + argument);
        } else if (file != nullptr) {
            return usageError("only one FILE can be read");
        } else {
            file = &argument;
        }
    }
    if (file == nullptr)
        return usageError("no FILE given");
    if (summaryOnly && figuresOnly)
        return usageError("--summary and --figures cannot be combined");

    const touchstone::NumberFormat format = touchstone::numberFormatFromLocale(decimal, thousands);
    const std::filesystem::path path = std::filesystem::u8path(*file);
    Summary summary;
    std::vector<touchstone::VswrPoint> points;
    // What was read before an error is reported as well, as the window keeps
    // the part of a curve read before one.
    const auto report = [&] {
        if (summaryOnly)
            summary.print();
        if (figuresOnly)
            printFigures(points);
    };
    try {
        touchstone::TextLines lines;
        touchstone::readTextFile(path, lines);
        touchstone::ReadS1PPoints(lines, format, [&](const touchstone::VswrPoint& point) {
            if (summaryOnly)
                summary.add(point);
            else if (figuresOnly)
                points.push_back(point);
            else
                std::printf("%s\t%s\n", formatted(point.frequency).c_str(), formatted(point.vswr).c_str());
        });
    } catch (const touchstone::Error& error) {
        report();
        return failed(touchstone::messageNamingFile(error, path.filename().u8string()));
    } catch (const std::exception& error) {
        report();
        return failed(std::string("touchstone-vswr: ") + error.what());
    } catch (...) {
        report();
        return failed("touchstone-vswr: unknown error");
    }
    report();
    return 0;
}
