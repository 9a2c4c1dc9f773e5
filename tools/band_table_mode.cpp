/*
 * Summarises each file band by band and prints the result grouped by band rather than by file.
 * Points are held only until their file ends, when they become finished lines. Those lines wait in
 * m_lines for finish, since a band's group is complete only after the last file.
 */
#include "tools/band_table_mode.h"

#include "rf/band_readings.h"
#include "tools/band_option.h"
#include "tools/options.h"
#include "tools/output.h"

#include <optional>
#include <vector>

namespace {

constexpr double defaultThreshold = 2.0;

class BandTableMode : public VswrMode {
public:
    BandTableMode(rf::BandPlan plan, double threshold) : m_plan(std::move(plan)), m_threshold(threshold) {}

private:
    void beginFile(const std::string& name) override
    {
        m_name = name;
        m_points.clear();
    }

    void addVswr(const touchstone::VswrPoint& point) override { m_points.push_back(point); }

    // A file read in part shows what was read, as the window's table does.
    void endFile(bool) override
    {
        const rf::BandReadings readings(m_points);
        std::vector<std::string> lines;
        for (const rf::Band& band : m_plan) {
            const std::optional<rf::BandReading> reading = readings.inBand(band.lower, band.upper, m_threshold);
            if (!reading) {
                // The empty entry holds the band's place. Without it the file's later lines would
                // move up and finish would print them under the wrong band.
                lines.emplace_back();
                continue;
            }
            const std::optional<rf::LowestPoint>& lowest = reading->lowest;
            // A band can have a reading and still no lowest point; VSWR and frequency then both
            // show "-", while the share is printed.
            lines.push_back(formatted(band.lower) + '\t' + formatted(band.upper) + '\t' + m_name + '\t'
                            + (lowest ? formatted(lowest->vswr) : "-") + '\t'
                            + (lowest ? formatted(lowest->frequency) : "-") + '\t' + formatted(reading->shareUnder)
                            + '\n');
        }
        m_lines.push_back(std::move(lines));
        m_points = {};
    }

    void finish() override
    {
        // With files a and b the order is a's band 0, b's band 0, then a's band 1.
        for (std::size_t band = 0; band < m_plan.size(); ++band) {
            for (const std::vector<std::string>& file : m_lines)
                writeOut(file[band]);
        }
    }

    rf::BandPlan m_plan;
    double m_threshold;
    std::string m_name;
    std::vector<touchstone::VswrPoint> m_points;
    // Per file, one line per band; empty where the file does not reach it.
    std::vector<std::vector<std::string>> m_lines;
};

} // namespace

std::unique_ptr<Mode> makeBandTableMode(const Options& options)
{
    return std::make_unique<BandTableMode>(chosenBandPlan(options), options.threshold.value_or(defaultThreshold));
}
