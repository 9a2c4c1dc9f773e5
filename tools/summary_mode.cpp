/*
 * Keeps running figures over the accepted points and prints them as one line at the end, without
 * storing the points. First and last frequency follow the order of arrival, so they need not be
 * the smallest and the largest.
 */
#include "tools/summary_mode.h"

#include "tools/output.h"

#include <algorithm>
#include <cstddef>

namespace {

class SummaryMode : public VswrMode {
    void addVswr(const touchstone::VswrPoint& point) override
    {
        // The first point sets both extremes; starting from the initial 0.0, min() would leave the
        // lowest VSWR at 0.
        if (m_count == 0) {
            m_firstFrequency = point.frequency;
            m_lowestVswr = m_highestVswr = point.vswr;
        }
        ++m_count;
        m_lastFrequency = point.frequency;
        m_lowestVswr = std::min(m_lowestVswr, point.vswr);
        m_highestVswr = std::max(m_highestVswr, point.vswr);
    }

    void finish() override
    {
        if (m_count == 0) {
            writeOut("points=0\n");
            return;
        }
        writeOut("points=" + std::to_string(m_count) + " first_mhz=" + formatted(m_firstFrequency)
                 + " last_mhz=" + formatted(m_lastFrequency) + " min_vswr=" + formatted(m_lowestVswr)
                 + " max_vswr=" + formatted(m_highestVswr) + "\n");
    }

    std::size_t m_count = 0;
    double m_firstFrequency = 0.0;
    double m_lastFrequency = 0.0;
    double m_lowestVswr = 0.0;
    double m_highestVswr = 0.0;
};

} // namespace

std::unique_ptr<Mode> makeSummaryMode(const Options&)
{
    return std::make_unique<SummaryMode>();
}
