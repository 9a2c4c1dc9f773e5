#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace app {

// A choice of the marker table's header menu: the point figures (by their
// keys, see pointFigures()) it shows as columns, under one name.
struct MarkerColumnGroup {
    // Kept in the settings.
    QString key;
    QString title;
    QStringList figures;
    bool shownAtFirst;
};

// VSWR, return loss, R and X (shown at first, as the table always had
// them), |Z|, phase, Q, L/C (the series L where X > 0, C where X < 0: two
// columns), Rp, Xp, |Γ| and mismatch loss, in the table's order.
const std::vector<MarkerColumnGroup>& markerColumnGroups();

// The keys of the groups shown at first.
QStringList defaultMarkerColumns();

} // namespace app
