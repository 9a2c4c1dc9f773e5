#include "app/sessions/session_state.h"

#include "app/bands/band_plan_choice.h"
#include "app/curves/curve.h"
#include "app/legend/legend_entry.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_set.h"
#include "app/tables/band_table_control.h"
#include "app/views/axis_titles.h"
#include "app/views/view_switch.h"

#include <QWidget>

namespace app {

namespace {

void applyCurve(const SessionCurve& saved, LegendPanel& legend)
{
    LegendEntry* entry = legend.entry(legend.count() - 1);
    Curve* curve = entry->curve();
    if (!curve)
        return;
    if (saved.feedline)
        curve->setFeedline(saved.feedline);
    entry->setName(curve->legendName());
    legend.setLabel(entry, saved.label);
    if (saved.color.isValid())
        legend.setColor(entry, saved.color);
    entry->setCurveShown(!saved.hidden);
}

} // namespace

Session captureSession(const SessionSources& sources)
{
    Session session;
    for (int i = 0; i < sources.legend.count(); ++i) {
        const LegendEntry* entry = sources.legend.entry(i);
        const Curve* curve = entry->curve();
        if (!curve)
            continue;
        session.curves.push_back({curve->filePath(), curve->label(), curve->color(), !entry->isCurveShown(),
                                  curve->port(), curve->feedline(), curve->tableLayout()});
    }
    session.view = sources.views.state();
    session.bandPreset = sources.bands.preset();
    if (!session.bandPreset)
        session.ownBands = sources.bands.bands();
    for (const Marker& marker : sources.markers.markers())
        session.markers.push_back(marker.frequency);
    session.threshold = sources.bandTable.threshold();
    session.systemImpedance = sources.feedlines.systemImpedance();
    session.axisTitles = sources.views.axisTitles().isOn();
    session.legendWidth = sources.legend.width().width();
    return session;
}

void restoreSession(const Session& session, const SessionTarget& target)
{
    target.clear();
    target.feedlines.setSystemImpedance(session.systemImpedance);
    if (session.bandPreset)
        target.bands.choosePreset(*session.bandPreset);
    else if (session.ownBands)
        target.bands.acceptEdited(*session.ownBands);
    for (const SessionCurve& saved : session.curves)
        target.load(saved.file, saved.port, saved.table, [saved, target] { applyCurve(saved, target.legend); });
    if (session.axisTitles)
        target.views.axisTitles().setOn(*session.axisTitles);
    if (session.legendWidth)
        target.legend.width().setWidth(*session.legendWidth);
    target.afterLoads([session, target] {
        target.views.setState(session.view);
        for (double frequency : session.markers)
            target.markers.add(frequency);
        if (session.threshold)
            target.bandTable.setThreshold(*session.threshold);
    });
}

} // namespace app
