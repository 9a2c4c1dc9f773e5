// The analysers' and models' readers against the Touchstone reader on the
// same points, side by side: each layout of one generated sweep, file to
// sweep, on one thread, two and every core, and at the end each one's time
// as a ratio of Touchstone's from reads side by side (--rounds=N of them).
// NEC-2 output spends ten lines of text on a point, so it is held against a
// Touchstone file of as many bytes instead.

#include "formats/any_format_reader.h"
#include "machine/usable_cpus.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/text_lines.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Row count of every layout except NEC-2 output and its yardstick. Samples also divides the
// Touchstone file's size by it, so that file has to be written with exactly this many rows.
constexpr long long rows = 1000000;
// NEC-2 output gives a block of lines per point: fewer points keep its file
// within a few times the size of the others.
constexpr long long necPoints = 100000;
// Serves as layout name, map key and ratio lookup. It has to keep starting with "Touchstone",
// since printRatios leaves out names with that prefix.
const char* const necYardstick = "Touchstone (NEC's bytes)";

struct Point {
    double megahertz, resistance, reactance;
};

// Depends on nothing but i, so every writer gets the same points, and one that goes over the sweep
// twice gets matching values. The multipliers share no factor with their moduli, so resistance and
// reactance jump about their ranges and each repeats only after a full modulus of points.
Point pointAt(long long i)
{
    // Frequency climbs 29 Hz a point, resistance stays in 20 to below 80, reactance in -80 to
    // below 80. For i = 1: 1.000029 MHz, 20 + 60 * 7919 / 100003 = 24.75, and 104729 % 99991 =
    // 4738 gives -72.42.
    return {1.0 + 0.000029 * double(i), 20.0 + 60.0 * double(i * 7919 % 100003) / 100003.0,
            -80.0 + 160.0 * double(i * 104729 % 99991) / 99991.0};
}

using Writer = std::function<void(std::ofstream&, long long)>;

struct Layout {
    // Has to be unique: it is the key under which Samples keeps the path and table, and the stem
    // of the benchmark's name.
    std::string name;
    std::string extension;
    // 0 marks a count that is worked out from the sizes of files already written.
    long long points;
    Writer write;
    // Set for the plain table alone; the other entries leave it out and get nullopt.
    std::optional<formats::TableLayout> table = std::nullopt;
};

void touchstoneFile(std::ofstream& file, long long points)
{
    file << "! generated\n# MHz Z RI R 50\n";
    char line[96];
    for (long long i = 0; i < points; ++i) {
        const Point p = pointAt(i);
        // Six decimals of a megahertz resolve 1 Hz, so the 29 Hz steps stay distinct in the text.
        std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", p.megahertz, p.resistance, p.reactance);
        file << line;
    }
}

// Built afresh on each call. Samples, printRatios and main each call it and meet again through the
// names, so these must come out the same every time.
std::vector<Layout> layouts()
{
    // Makes a writer from a header and a row format. The format must hold exactly three
    // floating-point conversions, taken in the order megahertz, resistance, reactance; other
    // columns are fixed text. The AIM format turns point 0 into
    // "1.000000,1.5,20.000000,-80.000000,50.0,10.0,0.2,14.0,4.0".
    const auto rowsOf = [](const char* header, const char* format) {
        // The pointers are captured, not the text, so the arguments must outlive the writer, as
        // string literals do.
        return [header, format](std::ofstream& file, long long points) {
            char line[256];
            file << header;
            for (long long i = 0; i < points; ++i) {
                const Point p = pointAt(i);
                std::snprintf(line, sizeof line, format, p.megahertz, p.resistance, p.reactance);
                file << line;
            }
        };
    };
    return {
        {"Touchstone", ".s1p", rows, touchstoneFile},
        // Its points are those that make it as large as the NEC file.
        {necYardstick, ".s1p", 0, touchstoneFile},
        {"AntScope2 CSV", ".csv", rows, rowsOf("#Frequency(MHz);R;X\r\n", "%.6f,%.6f,%.6f\r\n")},
        {"AIM CSV", ".csv", rows, rowsOf("", "%.6f,1.5,%.6f,%.6f,50.0,10.0,0.2,14.0,4.0\r\n")},
        {"vna/J CSV", ".csv", rows,
         [](std::ofstream& file, long long points) {
             char line[1024];
             file << "Frequency(Hz),Return Loss(dB),Phase(deg),Rs,SWR,Xs,|Z|,Theta\n";
             for (long long i = 0; i < points; ++i) {
                 const Point p = pointAt(i);
                 // Whole hertz here, so 1.000029 MHz is written as 1000029. Resistance and
                 // reactance fill the Rs and Xs columns; the rest are constants.
                 std::snprintf(line, sizeof line, "%.0f,-14.2,-101.5,%.6f,1.48,%.6f,43.34,-16.76\n",
                               p.megahertz * 1e6, p.resistance, p.reactance);
                 file << line;
             }
         }},
        {"table", ".txt", rows, rowsOf("Freq\tR\tX\n", "%.6f\t%.6f\t%.6f\n"),
         formats::parseTableLayout("f=1:MHz,r=2,x=3")},
        {"CITIfile", ".cti", rows,
         [](std::ofstream& file, long long points) {
             char line[1024];
             // The point count is declared ahead of the data, so it has to equal the number of
             // rows both loops write.
             file << "CITIFILE A.01.00\nVAR FREQ MAG " << points << "\nDATA S[1,1] RI\nVAR_LIST_BEGIN\n";
             for (long long i = 0; i < points; ++i) {
                 std::snprintf(line, sizeof line, "%.0f\n", pointAt(i).megahertz * 1e6);
                 file << line;
             }
             file << "VAR_LIST_END\nBEGIN\n";
             // A second pass, because the format lists all the frequencies before the first value;
             // the values pair up with them by position.
             for (long long i = 0; i < points; ++i) {
                 const Point p = pointAt(i);
                 // A simple scaling to a reflection-sized number, not the reflection of that
                 // impedance. The parts stay within 0.3 and 0.4, so the magnitude is at most 0.5:
                 // point 0, 20 and -80 ohms, gives -0.3 and -0.4.
                 std::snprintf(line, sizeof line, "%.10f,%.10f\n", (p.resistance - 50.0) / 100.0,
                               p.reactance / 200.0);
                 file << line;
             }
             file << "END\n";
         }},
        {"NanoVNA-App CSV", ".csv", rows,
         [](std::ofstream& file, long long points) {
             char line[1024];
             for (long long i = 0; i < points; ++i) {
                 const Point p = pointAt(i);
                 std::snprintf(line, sizeof line, "%10.0f;%.10f;%.10f;0.5;0.1;0.5;0.1;0.3;-0.2\r\n",
                               p.megahertz * 1e6, (p.resistance - 50.0) / 100.0, p.reactance / 200.0);
                 file << line;
             }
         }},
        {"AntScope2 .asd", ".asd", rows,
         [](std::ofstream& file, long long points) {
             char line[1024];
             file << "{\"DotsNumber\": " << points << ", \"Measurements\": [";
             for (long long i = 0; i < points; ++i) {
                 const Point p = pointAt(i);
                 // The separator goes before each entry but the first, so no comma is left
                 // dangling before the closing bracket.
                 std::snprintf(line, sizeof line, "%s{\"fq\": %.6f, \"r\": %.6f, \"x\": %.6f}", i == 0 ? "" : ",\n",
                               p.megahertz, p.resistance, p.reactance);
                 file << line;
             }
             file << "]}\n";
         }},
        {"NEC-2 output", ".out", necPoints,
         [](std::ofstream& file, long long points) {
             char line[1024];
             file << "   |  NUMERICAL ELECTROMAGNETICS CODE (nec2c) |\n";
             for (long long i = 0; i < points; ++i) {
                 const Point p = pointAt(i);
                 // The whole block, headings included, is repeated for each point. Only the
                 // frequency and the last two columns vary; a width of 11 just holds a signed
                 // value such as -8.0000E+01.
                 std::snprintf(line, sizeof line,
                               "\n\n                               --------- FREQUENCY --------\n"
                               "                                FREQUENCY : %.4E MHz\n"
                               "                                WAVELENGTH: 2.1568E+01 Mtr\n\n"
                               "                        --------- ANTENNA INPUT PARAMETERS ---------\n"
                               "  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)\n"
                               "  No:   No:     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY\n"
                               "    1    11  1.0000E+00  0.0000E+00  9.8616E-03  7.0623E-03 %11.4E %11.4E\n",
                               p.megahertz, p.resistance, p.reactance);
                 file << line;
             }
         }},
    };
}

// Owns the generated files: the constructor writes one per layout, the destructor deletes them,
// and lookups in between go by layout name.
class Samples {
public:
    Samples()
    {
        // A random tag keeps runs at the same time from writing to each other's files; the running
        // number in the path separates layouts that share an extension.
        const std::string tag = std::to_string(std::random_device()());
        std::vector<Layout> all = layouts();
        // The yardstick of NEC's bytes last, once those are known.
        std::stable_partition(all.begin(), all.end(), [](const Layout& layout) { return layout.points != 0; });
        for (const Layout& layout : all) {
            const std::filesystem::path path = std::filesystem::temp_directory_path()
                / ("bench_formats-" + tag + "-" + std::to_string(m_paths.size()) + layout.extension);
            long long points = layout.points;
            if (points == 0) {
                // Average bytes of a Touchstone row, its short header spread over them. With 30
                // bytes a row, a NEC file of 51,000,000 bytes would call for 1,700,000 rows. Both
                // files must be complete by now, which the partition above sees to.
                const double bytesPerRow = double(std::filesystem::file_size(m_paths.at("Touchstone"))) / double(rows);
                points = (long long)(double(std::filesystem::file_size(m_paths.at("NEC-2 output"))) / bytesPerRow);
            }
            {
                // Binary mode keeps the line endings as the writers give them. The enclosing block
                // closes the file, so its full size is on disk before a later layout asks for it.
                std::ofstream file(path, std::ios::binary);
                layout.write(file, points);
            }
            m_paths[layout.name] = path;
            // Stored even when empty, so that table() finds an entry for every layout; at() throws
            // on an unknown name.
            m_tables[layout.name] = layout.table;
        }
    }
    ~Samples()
    {
        for (const auto& entry : m_paths)
            std::filesystem::remove(entry.second);
    }
    const std::filesystem::path& path(const std::string& name) const { return m_paths.at(name); }
    const std::optional<formats::TableLayout>& table(const std::string& name) const { return m_tables.at(name); }

private:
    std::map<std::string, std::filesystem::path> m_paths;
    std::map<std::string, std::optional<formats::TableLayout>> m_tables;
};

const Samples& samples()
{
    // Written on the first call, shared by all later ones, and destroyed at normal program exit,
    // which removes the files.
    static const Samples instance;
    return instance;
}

// File to sweep once; the points read.
std::size_t readOnce(const std::string& name, unsigned threads)
{
    touchstone::ReadingPlan plan;
    plan.threads = threads;
    // Lines and sweep are new for each read, so their allocation counts towards the time, as does
    // reading the file.
    touchstone::TextLines lines;
    touchstone::readTextFile(samples().path(name), lines);
    touchstone::Sweep sweep;
    formats::readAnySweep(lines, {}, 1, sweep, plan, samples().table(name));
    // Keeps the compiler from dropping a result that nothing else looks at.
    benchmark::DoNotOptimize(sweep.points.data());
    return sweep.points.size();
}

void fileToSweep(benchmark::State& state, const std::string& name, unsigned threads)
{
    std::size_t points = 0;
    for (auto _ : state)
        points = readOnce(name, threads);
    // Counts the points actually read, so the rate stays comparable between layouts of different
    // lengths.
    state.SetItemsProcessed(state.iterations() * std::int64_t(points));
}

// The ratios from reads side by side: in each round every file is read
// once, in a shuffled order, and each time is taken against the yardstick's
// in the same round, so that a drift of the machine's speed between rounds
// moves both.
void printRatios(const std::vector<unsigned>& threadCounts, int rounds)
{
    std::printf("\nTime against Touchstone's for the same points, NEC's against the same bytes, median of %d "
                "rounds side by side [quartiles] (aim: no more than 1.5):\n",
                rounds);
    std::vector<std::string> names;
    for (const Layout& layout : layouts())
        names.push_back(layout.name);
    // A fixed seed, so the sequence of shuffles is the same on every run.
    std::mt19937 random(1);
    for (const unsigned threads : threadCounts) {
        std::map<std::string, std::vector<double>> ratios;
        for (int round = 0; round < rounds; ++round) {
            std::shuffle(names.begin(), names.end(), random);
            std::map<std::string, double> seconds;
            for (const std::string& name : names) {
                const auto start = std::chrono::steady_clock::now();
                readOnce(name, threads);
                seconds[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            // Ratios wait until the round is over, since the shuffle may put a yardstick last.
            for (const auto& [name, time] : seconds) {
                // A prefix test that skips both yardsticks.
                if (name.rfind("Touchstone", 0) != 0)
                    ratios[name].push_back(
                        time / seconds.at(name.find("NEC-2") != std::string::npos ? necYardstick : "Touchstone"));
            }
        }
        for (auto& [name, values] : ratios) {
            std::sort(values.begin(), values.end());
            const std::string shown = name + " on " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
            // Quartiles are picked by index without interpolation: 31 rounds give elements 15, 7
            // and 23 of the sorted ratios. One round gives element 0 three times. main calls this
            // with at least one round, so the list is not empty.
            std::printf("  %-36s %.2f  [%.2f %.2f]\n", shown.c_str(), values[values.size() / 2],
                        values[values.size() / 4], values[values.size() * 3 / 4]);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 31;
    std::vector<char*> arguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // Taken out here because the library would report it as unrecognized. Text that is not a
        // number reads as 0, which turns the ratios off.
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::atoi(argv[i] + 9);
        else
            arguments.push_back(argv[i]);
    }
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // Returns before any sample file is written.
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    const unsigned cores = machine::usableCpuCount();
    std::vector<unsigned> threadCounts{1};
    // Comparing with the last entry is enough, as the counts rise: 1 core gives {1}, 2 give {1,
    // 2}, 8 give {1, 2, 8}.
    for (const unsigned threads : {2u, cores}) {
        if (threads <= cores && threads != threadCounts.back())
            threadCounts.push_back(threads);
    }
    for (const Layout& layout : layouts()) {
        for (const unsigned threads : threadCounts) {
            // Registration only stores the work, so the lambda holds copies of the name and thread
            // count that outlast these loops. Real time is measured because the reading may be
            // spread over several threads.
            benchmark::RegisterBenchmark((layout.name + "/threads:" + std::to_string(threads)).c_str(),
                                         [name = layout.name, threads](benchmark::State& state) {
                                             fileToSweep(state, name, threads);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // Writes the files now, so that the first benchmark's time does not include generating them.
    samples();
    benchmark::RunSpecifiedBenchmarks();
    if (rounds > 0)
        printRatios(threadCounts, rounds);
    benchmark::Shutdown();
    return 0;
}
