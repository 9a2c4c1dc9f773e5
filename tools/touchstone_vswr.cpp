// touchstone-vswr: prints the points the program would plot for one file,
// read with exactly the program's reader.

#include "tools/command_line.h"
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
    "Usage: touchstone-vswr [--decimal C] [--thousands C] [--summary] FILE\n"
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
int failed(const Summary* summary, const std::string& message)
{
    if (summary != nullptr)
        summary->print();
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

    const touchstone::NumberFormat format = touchstone::numberFormatFromLocale(decimal, thousands);
    const std::filesystem::path path = std::filesystem::u8path(*file);
    Summary summary;
    try {
        touchstone::TextLines lines;
        touchstone::readTextFile(path, lines);
        touchstone::ReadS1PPoints(lines, format, [&](const touchstone::VswrPoint& point) {
            if (summaryOnly)
                summary.add(point);
            else
                std::printf("%s\t%s\n", formatted(point.frequency).c_str(), formatted(point.vswr).c_str());
        });
    } catch (const touchstone::Error& error) {
        return failed(summaryOnly ? &summary : nullptr,
                      touchstone::messageNamingFile(error, path.filename().u8string()));
    } catch (const std::exception& error) {
        return failed(summaryOnly ? &summary : nullptr, std::string("touchstone-vswr: ") + error.what());
    } catch (...) {
        return failed(summaryOnly ? &summary : nullptr, "touchstone-vswr: unknown error");
    }
    if (summaryOnly)
        summary.print();
    return 0;
}
