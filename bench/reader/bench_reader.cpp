// Speed of the whole reading path, file to points, on a big generated sweep.
// `bench_reader --write-sample FILE [LINES]` only writes that sweep (or one of
// LINES lines), for peak-memory.sh and compare-reader.py.

#include "bench/sample_sweep.h"
#include "touchstone/s1p_reader.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int sampleLines = 1000000;

// Owns one generated sweep file in the temporary directory: the constructor writes it and the
// destructor removes it. The random number in the name keeps two runs at the same time from
// writing to, or removing, each other's file.
class Sample {
public:
    Sample()
        : m_path(std::filesystem::temp_directory_path()
                 / ("bench_reader_sample-" + std::to_string(std::random_device()()) + ".s1p"))
    {
        bench::writeSampleSweep(m_path, sampleLines);
        // Taken once after the sweep is written, so that reporting byte rates needs no further
        // file access.
        m_size = std::filesystem::file_size(m_path);
    }
    ~Sample() { std::filesystem::remove(m_path); }

    const std::filesystem::path& path() const { return m_path; }
    std::uintmax_t size() const { return m_size; }

private:
    std::filesystem::path m_path;
    std::uintmax_t m_size = 0;
};

const Sample& sample()
{
    // Written at the first call and shared by all later benchmarks, then removed when the program
    // exits normally. A run with --write-sample never gets here and so leaves no temporary file.
    static const Sample instance;
    return instance;
}

std::size_t readPoints(const touchstone::TextLines& lines)
{
    std::size_t count = 0;
    // Summing every VSWR and handing the sum to DoNotOptimize forces each value to be computed;
    // with the count alone the compiler could drop that work.
    double checksum = 0.0;
    touchstone::ReadS1PPoints(lines, touchstone::NumberFormat{}, [&](const touchstone::VswrPoint& point) {
        ++count;
        checksum += point.vswr;
    });
    benchmark::DoNotOptimize(checksum);
    return count;
}

// Bytes and points per second, so runs on samples of other sizes compare.
void reportRates(benchmark::State& state, const Sample& file, std::size_t points)
{
    state.SetBytesProcessed(state.iterations() * std::int64_t(file.size()));
    state.SetItemsProcessed(state.iterations() * std::int64_t(points));
}

// Every benchmark asks for the sample before its timed loop, so writing it
// is never measured.
void wholePath(benchmark::State& state)
{
    const Sample& file = sample();
    std::size_t points = 0;
    for (auto _ : state) {
        // Constructed inside the loop, so each iteration also pays for allocating and freeing the
        // lines, as a single load of a file does.
        touchstone::TextLines lines;
        touchstone::readTextFile(file.path(), lines);
        points = readPoints(lines);
    }
    // The points are those of the last iteration, which stand for all because each one reads the
    // same file.
    reportRates(state, file, points);
}

void textToLines(benchmark::State& state)
{
    const Sample& file = sample();
    for (auto _ : state) {
        touchstone::TextLines lines;
        touchstone::readTextFile(file.path(), lines);
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(file.size()));
}

void linesToPoints(benchmark::State& state)
{
    const Sample& file = sample();
    touchstone::TextLines lines;
    // Read once before the timed loop, so that only the parsing is measured; textToLines measures
    // the other half.
    touchstone::readTextFile(file.path(), lines);
    std::size_t points = 0;
    for (auto _ : state)
        points = readPoints(lines);
    reportRates(state, file, points);
}

// The whole sweep kept, as the window keeps it.
void fileToSweep(benchmark::State& state)
{
    const Sample& file = sample();
    std::size_t points = 0;
    for (auto _ : state) {
        touchstone::TextLines lines;
        touchstone::readTextFile(file.path(), lines);
        // A fresh sweep each time, so that growing its storage is part of the measurement.
        touchstone::Sweep sweep;
        touchstone::readSweep(lines, touchstone::NumberFormat{}, 1, sweep);
        points = sweep.points.size();
    }
    reportRates(state, file, points);
}

// Runs for at least three seconds, where the others keep the library's default minimum time.
BENCHMARK(wholePath)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(fileToSweep)->Unit(benchmark::kMillisecond);
BENCHMARK(textToLines)->Unit(benchmark::kMillisecond);
BENCHMARK(linesToPoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Handled before the benchmark library sees the arguments, since ReportUnrecognizedArguments
    // would otherwise reject this option and end the run.
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--write-sample") == 0) {
        bench::writeSampleSweep(argv[2], argc == 4 ? std::atoll(argv[3]) : sampleLines);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
