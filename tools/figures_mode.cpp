/*
 * Gathers the accepted points and, once reading is over, has rf::keyFigures() work out the figures
 * from them and the band plan. The first field of a line names its kind: at most one lowest, at
 * most one window2, then one band line per entry returned. A missing lowest point or window gives
 * no line, while a band without a lowest VSWR keeps its line and shows "-".
 */
#include "tools/figures_mode.h"

#include "rf/key_figures.h"
#include "tools/band_option.h"
#include "tools/output.h"

#include <initializer_list>
#include <vector>

namespace {

// The tab is left out while the line is still empty, so the first field must have text, as the
// literal names passed here do.
std::string joined(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line + '\n';
}

// The points are kept, as the figures need them all.
class FiguresMode : public VswrMode {
public:
    explicit FiguresMode(rf::BandPlan plan) : m_plan(std::move(plan)) {}

private:
    void addVswr(const touchstone::VswrPoint& point) override { m_points.push_back(point); }

    void finish() override
    {
        // The points are not cleared between files; parseOptions() lets this mode have one FILE
        // only.
        const rf::KeyFigures figures = rf::keyFigures(m_points, m_plan);
        if (figures.lowest)
            writeOut(joined({"lowest", formatted(figures.lowest->vswr), formatted(figures.lowest->frequency)}));
        if (const auto& window = figures.window2)
            writeOut(joined({"window2", formatted(window->lowEdge), formatted(window->highEdge),
                             window->lowEdgeOpen ? "1" : "0", window->highEdgeOpen ? "1" : "0"}));
        for (const rf::BandFigures& band : figures.bands)
            writeOut(joined({"band", formatted(band.lower), formatted(band.upper),
                             band.lowestVswr ? formatted(*band.lowestVswr) : "-",
                             band.wholeBandUnder2 ? "yes" : "no"}));
    }

    rf::BandPlan m_plan;
    std::vector<touchstone::VswrPoint> m_points;
};

} // namespace

std::unique_ptr<Mode> makeFiguresMode(const Options& options)
{
    return std::make_unique<FiguresMode>(chosenBandPlan(options));
}
