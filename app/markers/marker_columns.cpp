/*
 * Holds the fixed list of the marker table's column groups, and derives from its flags the keys
 * that are chosen at first.
 */
#include "app/markers/marker_columns.h"

namespace app {

const std::vector<MarkerColumnGroup>& markerColumnGroups()
{
    // Built at the first call and shared by later ones, so the returned reference stays valid
    // while the program runs. The order of the rows is the order of the columns and of the default
    // keys.
    static const std::vector<MarkerColumnGroup> groups = {
        {QStringLiteral("vswr"), QStringLiteral("VSWR"), {QStringLiteral("vswr")}, true},
        {QStringLiteral("rl"), QStringLiteral("Return loss"), {QStringLiteral("rl")}, true},
        {QStringLiteral("r"), QStringLiteral("R"), {QStringLiteral("r")}, true},
        {QStringLiteral("x"), QStringLiteral("X"), {QStringLiteral("x")}, true},
        {QStringLiteral("absz"), QStringLiteral("|Z|"), {QStringLiteral("absz")}, false},
        {QStringLiteral("phase"), QStringLiteral("Phase"), {QStringLiteral("phase")}, false},
        {QStringLiteral("q"), QStringLiteral("Q"), {QStringLiteral("q")}, false},
        {QStringLiteral("lc"), QStringLiteral("L/C"), {QStringLiteral("ls"), QStringLiteral("cs")}, false},
        {QStringLiteral("rp"), QStringLiteral("Rp"), {QStringLiteral("rp")}, false},
        {QStringLiteral("xp"), QStringLiteral("Xp"), {QStringLiteral("xp")}, false},
        {QStringLiteral("gamma"), QStringLiteral("|\u0393|"), {QStringLiteral("gamma")}, false},
        {QStringLiteral("ml"), QStringLiteral("Mismatch loss"), {QStringLiteral("ml")}, false},
    };
    return groups;
}

QStringList defaultMarkerColumns()
{
    // With the flags above this gives vswr, rl, r and x, in that order.
    QStringList keys;
    for (const MarkerColumnGroup& group : markerColumnGroups()) {
        if (group.shownAtFirst)
            keys << group.key;
    }
    return keys;
}

} // namespace app
