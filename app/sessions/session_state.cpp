#include "app/sessions/session_state.h"

#include "app/curves/curve.h"
#include "app/curves/curve_reading.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/views/view_switch.h"

#include <QWidget>

namespace app {

namespace {

void applyCurve(const SessionCurve& saved, LegendPanel& legend, const touchstone::NumberFormat& format)
{
    LegendEntry* entry = legend.entry(legend.count() - 1);
    Curve* curve = entry->curve();
    if (!curve)
        return;
    if (saved.port != curve->port()) {
        switchPort(*curve, saved.port, format);
        entry->setName(curve->legendName());
    }
    legend.setLabel(entry, saved.label);
    if (saved.color.isValid())
        legend.setColor(entry, saved.color);
    entry->setCurveShown(!saved.hidden);
}

} // namespace

Session captureSession(const LegendPanel& legend, const ViewSwitch& views)
{
    Session session;
    for (int i = 0; i < legend.count(); ++i) {
        const LegendEntry* entry = legend.entry(i);
        const Curve* curve = entry->curve();
        if (!curve)
            continue;
        session.curves.push_back({curve->filePath(), curve->label(), curve->color(), !entry->isCurveShown(),
                                  curve->port()});
    }
    session.view = views.state();
    return session;
}

void restoreSession(const Session& session, const SessionTarget& target)
{
    target.clear();
    for (const SessionCurve& saved : session.curves) {
        target.runStep([&] {
            const int before = target.legend.count();
            target.load(saved.file);
            if (target.legend.count() > before)
                applyCurve(saved, target.legend, target.format);
        });
    }
    target.views.setState(session.view);
}

} // namespace app
