/*
 * Prints the chosen columns for each point of a file, by one of two paths. Without a reference,
 * add writes a point as soon as it arrives. With one, add only stores the points and endFile
 * prints them, once the differences to the reference curve can be formed.
 */
#include "tools/columns_mode.h"

#include "rf/reflection_difference.h"
#include "tools/options.h"
#include "tools/output.h"
#include "tools/point_columns.h"
#include "tools/reference_file.h"
#include "touchstone/vswr_rule.h"

#include <vector>

namespace {

using touchstone::ReflectionPoint;
using touchstone::SweepFacts;

class ColumnsMode : public Mode {
public:
    ColumnsMode(std::vector<ColumnValue> columns, bool all, std::unique_ptr<ReferenceFile> reference)
        : m_columns(std::move(columns))
        , m_all(all)
        , m_reference(std::move(reference))
    {
    }

    void beginFile(const std::string&) override
    {
        // The result is not used here, but an error in getting the reference comes up before any
        // point of the file is handled.
        if (m_reference)
            m_reference->sweep();
    }

    // With a reference every point waits for the end of the file, as the
    // file's points in frequency order decide how it is read at each.
    void add(const ReflectionPoint& point, const SweepFacts& facts, const LoadReflection& load) override
    {
        if (m_reference) {
            // Stored even if shown() would drop it: the differences are built from the complete
            // curve, and the filter applies only at printing. Both sweeps get one point per call,
            // which is what lets endFile use a single index for them.
            m_shown.points.push_back(point);
            m_shown.facts = facts;
            m_load.points.push_back({point.frequency, load.gamma});
            m_load.facts.referenceResistance = load.reference;
        } else if (shown(point)) {
            writeOut(columnsText(m_columns, {point.frequency, point.gamma, load}) + '\n');
        }
    }

    // What was read before an error is printed too, as without a reference.
    void endFile(bool) override
    {
        if (!m_reference)
            return;
        // Two comparisons are needed because the two sweeps may be against different impedances.
        // For a 50 ohm file under --z0 75, the shown pair carries 75 ohms and the load pair 50.
        const rf::CurveDifference shownDifference(m_shown, m_reference->sweep());
        const rf::CurveDifference loadDifference(m_load, m_reference->sweep());
        const double shownResistance = m_shown.facts.referenceResistance;
        const double loadResistance = m_load.facts.referenceResistance;
        for (std::size_t i = 0; i < m_shown.points.size(); ++i) {
            const ReflectionPoint& point = m_shown.points[i];
            if (!shown(point))
                continue;
            ColumnReading reading{point.frequency, point.gamma, {m_load.points[i].gamma, loadResistance}};
            reading.compared = ColumnReading::Compared{
                {shownDifference.curve(i), shownDifference.reference(i), shownResistance},
                {loadDifference.curve(i), loadDifference.reference(i), loadResistance}};
            writeOut(columnsText(m_columns, reading) + '\n');
        }
        // beginFile does not clear the sweeps, so without this reset the next file's points would
        // be appended to this one's.
        m_shown = {};
        m_load = {};
    }

private:
    // With --all the rule is not consulted; otherwise a point needs a VSWR by the rule to be
    // printed.
    bool shown(const ReflectionPoint& point) const { return m_all || touchstone::vswrByRule(point.gamma); }

    std::vector<ColumnValue> m_columns;
    bool m_all;
    std::unique_ptr<ReferenceFile> m_reference;
    // The file as shown and as the load's own, point for point.
    touchstone::Sweep m_shown;
    touchstone::Sweep m_load;
};

} // namespace

std::unique_ptr<Mode> makeColumnsMode(const Options& options)
{
    std::unique_ptr<ReferenceFile> reference;
    if (options.reference)
        reference = std::make_unique<ReferenceFile>(options);
    return std::make_unique<ColumnsMode>(parseColumns(options.modeValue, options.reference.has_value()), options.all,
                                         std::move(reference));
}
