/*
 * Writes each accepted point at once as frequency, tab and VSWR, keeping nothing between points.
 */
#include "tools/points_mode.h"

#include "tools/output.h"

namespace {

class PointsMode : public VswrMode {
    void addVswr(const touchstone::VswrPoint& point) override
    {
        writeOut(formatted(point.frequency) + '\t' + formatted(point.vswr) + '\n');
    }
};

} // namespace

std::unique_ptr<Mode> makePointsMode(const Options&)
{
    return std::make_unique<PointsMode>();
}
