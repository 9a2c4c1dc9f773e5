// libFuzzer target: raw bytes through text-to-lines and the reader, with a
// number format taken from the first two bytes; the reader on threads, in
// pieces of a size taken from the length, must give what it gives alone.

#include "touchstone/parallel_reader.h"
#include "touchstone/s1p_reader.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Separators a locale can give after reduction, plus a few hostile ones.
constexpr char separators[] = {'.', ',', ' ', '\'', '-', 'e', '"', '0'};

char separatorFrom(std::uint8_t byte)
{
    return separators[byte % sizeof separators];
}

struct Outcome {
    touchstone::Sweep sweep;
    std::string error;
    std::size_t errorLine = 0;
};

template <class Read>
Outcome outcomeOf(const Read& read)
{
    Outcome outcome;
    try {
        read(outcome.sweep);
    } catch (const touchstone::Error& error) {
        outcome.error = error.what();
        outcome.errorLine = error.line();
    }
    return outcome;
}

void compareWithThreads(const touchstone::TextLines& lines, const touchstone::NumberFormat& format,
                        std::size_t pieceSize)
{
    const Outcome serial
        = outcomeOf([&](touchstone::Sweep& sweep) { touchstone::readSweep(lines, format, 1, sweep); });
    touchstone::ReadingPlan plan;
    plan.threads = 2;
    plan.pieceSize = pieceSize;
    plan.smallestShared = 0;
    const Outcome threaded = outcomeOf(
        [&](touchstone::Sweep& sweep) { touchstone::readSweepOnThreads(lines, format, 1, sweep, plan); });
    const auto& a = serial.sweep.points;
    const auto& b = threaded.sweep.points;
    if (a.size() != b.size() || (!a.empty() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) != 0)
        || serial.error != threaded.error || serial.errorLine != threaded.errorLine
        || serial.sweep.facts.referenceResistance != threaded.sweep.facts.referenceResistance)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    touchstone::NumberFormat format;
    if (size >= 2 && data[0] == 0xF5) {
        format.decimalSeparator = separatorFrom(data[1]);
        format.thousandsSeparator = separatorFrom(data[1] >> 4);
        data += 2;
        size -= 2;
    }
    const touchstone::TextLines lines
        = touchstone::TextLines::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_of("\r\n") != std::string_view::npos)
            std::abort();
    }
    try {
        touchstone::ReadS1PPoints(lines, format, [](const touchstone::VswrPoint& point) {
            if (!(point.vswr >= 1.0 && point.vswr <= 20.0))
                std::abort();
        });
    } catch (const touchstone::Error&) {
        // A file the reader refuses is a normal outcome.
    }
    compareWithThreads(lines, format, 1 + size % 13);
    // The same bytes as a three-port file, for the records that span lines.
    const std::string text(reinterpret_cast<const char*>(data), size);
    touchstone::Sweep sweep;
    try {
        touchstone::readSweep(touchstone::TextLines::fromBytes(text, "fuzz.s3p"), format, 2, sweep);
    } catch (const touchstone::Error&) {
    }
    if (sweep.facts.port != 2 || sweep.facts.ports < 1)
        std::abort();
    return 0;
}
