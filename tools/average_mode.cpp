/*
 * Gathers each file into its own sweep and, once all files have ended, writes their average as one
 * Touchstone text. beginFile opens a sweep, add fills the newest one and finish does the
 * averaging. Names and sweeps grow together, so one index means the same file in both.
 */
#include "tools/average_mode.h"

#include "rf/sweep_average.h"
#include "tools/output.h"
#include "touchstone/touchstone_writer.h"

#include <string>
#include <vector>

namespace {

class AverageMode : public Mode {
public:
    void beginFile(const std::string& name) override
    {
        m_names.push_back(name);
        m_sweeps.emplace_back();
    }

    // As shown: through the lines and against the system impedance.
    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
             const LoadReflection&) override
    {
        m_sweeps.back().points.push_back(point);
        m_sweeps.back().facts = facts;
    }

    // Once set, the flag stays set: a later file that is read whole does not clear it.
    void endFile(bool readWhole) override { m_failed = m_failed || !readWhole; }

    void finish() override
    {
        if (m_failed)
            return;
        std::vector<const touchstone::Sweep*> sweeps;
        std::string names;
        for (std::size_t i = 0; i < m_sweeps.size(); ++i) {
            // These pointers stay valid because m_sweeps no longer grows here.
            sweeps.push_back(&m_sweeps[i]);
            names += (i > 0 ? ", " : "") + m_names[i];
        }
        const std::string comment = "Average of " + std::to_string(sweeps.size()) + ": " + names;
        touchstone::writeTouchstone(rf::averageOfSweeps(sweeps), {comment},
                                    [](std::string_view piece) { writeOut(std::string(piece)); });
    }

private:
    std::vector<std::string> m_names;
    std::vector<touchstone::Sweep> m_sweeps;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<Mode> makeAverageMode(const Options&)
{
    return std::make_unique<AverageMode>();
}
