// libFuzzer target: raw bytes through the analysers' and models' readers.
// The first byte picks the file's name (and so what the detection may take
// it for) and a table layout; every reader must end in points or its
// error, and read in pieces on threads must give what it gives alone.

#include "formats/any_format_reader.h"
#include "formats/asd_reader.h"
#include "formats/citi_reader.h"
#include "formats/format_detection.h"
#include "formats/nec_output_reader.h"
#include "formats/table_guess.h"
#include "formats/table_layout.h"
#include "formats/table_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first byte modulo 6 picks one of these, and changing the number of entries changes which
// name a stored input gets.
const char* const names[] = {"f.csv", "f.asd", "f.out", "f.cti", "f.txt", "f"};
// These go to parseTableLayout outside any try block, so each entry must parse, or the run ends on
// the first input that picks it.
const char* const layouts[] = {"f=1,r=2,x=3", "f=2:kHz,re=1,im=3,sep=;", "f=1:Hz,swr=2,sep=tab",
                               "f=3:GHz,r=1,x=2,sep=blank,skip=1", "f=1,re=2,im=3,sep=comma,z0=75"};

// What one read leaves behind. A line of 0 stands both for no error and for an error that names no
// line.
struct Outcome {
    touchstone::Sweep sweep;
    std::string error;
    std::size_t errorLine = 0;
};

// Only touchstone::Error counts as a normal end; another exception type passes through and stops
// the fuzzer.
template <class Read>
Outcome outcomeOf(const Read& read)
{
    Outcome outcome;
    try {
        // Filled in place, so points delivered before a throw stay in the outcome and are compared
        // too.
        read(outcome.sweep);
    } catch (const touchstone::Error& error) {
        outcome.error = error.what();
        outcome.errorLine = error.line();
    }
    return outcome;
}

using ReadFunction = void (*)(const touchstone::TextLines&, const touchstone::ReflectionConsumer&, touchstone::SweepFacts&,
                     const touchstone::ReadingPlan&);

bool same(const Outcome& a, const Outcome& b)
{
    const auto& x = a.sweep.points;
    const auto& y = b.sweep.points;
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0)
        && a.error == b.error && a.errorLine == b.errorLine && a.sweep.facts.phaseKnown == b.sweep.facts.phaseKnown;
}

// Alone, then on threads in pieces of `pieceSize` bytes; aborts where they differ.
template <class ReadWith>
Outcome compareWithThreads(const ReadWith& read, std::size_t pieceSize)
{
    touchstone::ReadingPlan threaded;
    // Two threads for an even piece size, three for an odd one: 4 gives 2, 5 gives 3.
    threaded.threads = 2 + unsigned(pieceSize % 2);
    threaded.pieceSize = pieceSize;
    threaded.smallestShared = 0;
    const Outcome alone = outcomeOf([&](touchstone::Sweep& sweep) { read(sweep, touchstone::ReadingPlan{}); });
    const Outcome onThreads = outcomeOf([&](touchstone::Sweep& sweep) { read(sweep, threaded); });
    if (!same(alone, onThreads))
        std::abort();
    return alone;
}

// Adapts a reader that hands out single points to the sweep that outcomes hold. The outcome is
// dropped, as an error is a fair answer to foreign text.
void compareReaderWithThreads(ReadFunction read, const touchstone::TextLines& lines, std::size_t pieceSize)
{
    compareWithThreads(
        [&](touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan) {
            read(lines, [&sweep](const touchstone::ReflectionPoint& point) { sweep.points.push_back(point); },
                 sweep.facts, plan);
        },
        pieceSize);
}

void compareTableWithThreads(const touchstone::TextLines& lines, const formats::TableLayout& layout,
                             std::size_t pieceSize)
{
    const Outcome alone = compareWithThreads(
        [&](touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan) {
            formats::readTableReflections(
                lines, layout, {}, [&sweep](const touchstone::ReflectionPoint& point) { sweep.points.push_back(point); },
                sweep.facts, plan);
        },
        pieceSize);
    if (!alone.error.empty() && alone.errorLine == 0)
        std::abort(); // every error of a table's text names its line
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte is read below, so there must be one. A size of 1 goes on with an empty text.
    if (size == 0)
        return 0;
    // One byte makes both choices: 27 gives name 27 % 6 = 3, "f.cti", and layout 27 / 8 % 5 = 3,
    // the one in GHz.
    const std::uint8_t choice = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const touchstone::TextLines lines
        = touchstone::TextLines::fromBytes(text, names[choice % (sizeof names / sizeof names[0])]);

    // Called outside outcomeOf, so detection must not throw on any text.
    const formats::DetectedFormat detected = formats::detectFormat(lines);
    using formats::FileFormat;
    const FileFormat format = detected.format;
    const bool knownTable = format == FileFormat::AntScopeCsv || format == FileFormat::AimCsv
        || format == FileFormat::VnaJCsv || format == FileFormat::NanoVnaAppCsv;
    // Checked both ways: these four formats must bring a layout and the others must not. A new
    // format detected with a layout has to join the list above.
    if (detected.layout.has_value() != knownTable)
        std::abort();
    const Outcome any
        = outcomeOf([&](touchstone::Sweep& sweep) { formats::readAnySweep(lines, {}, 1, sweep, {}); });
    // Holds after a failed read as well, since the facts survive the error. The negated comparison
    // also catches a NaN resistance.
    if (any.sweep.facts.port != 1 || !(any.sweep.facts.referenceResistance > 0.0))
        std::abort();

    // Each reader runs whatever was detected. Pieces are 1 to 13 bytes long, so their borders fall
    // inside lines and numbers: a size of 27 gives pieces of 2.
    for (const ReadFunction read : {formats::readAsdReflections, formats::readNecReflections, formats::readCitiReflections})
        compareReaderWithThreads(read, lines, 1 + size % 13);
    compareWithThreads([&](touchstone::Sweep& sweep,
                           const touchstone::ReadingPlan& plan) { formats::readAnySweep(lines, {}, 1, sweep, plan); },
                       1 + size % 5);

    const formats::TableLayout layout
        = formats::parseTableLayout(layouts[(choice / 8) % (sizeof layouts / sizeof layouts[0])]);
    compareTableWithThreads(lines, layout, 1 + size % 11);

    // The columns the first lines suggest must make a layout the reader
    // takes and its text form reads back to.
    std::vector<std::string> firstLines;
    for (std::size_t i = 0; i < lines.size() && firstLines.size() < 20; ++i)
        firstLines.push_back(lines[i]);
    const formats::TableLayout guessed = formats::guessTableLayout(firstLines);
    // A field that the text form drops or changes makes the two layouts unequal.
    if (formats::parseTableLayout(formats::tableLayoutText(guessed)) != guessed)
        std::abort();
    // The guess saw at most 20 lines but is used on all of them, so later lines may fail to fit;
    // that is allowed if the error names its line.
    compareTableWithThreads(lines, guessed, 1 + size % 7);
    return 0;
}
