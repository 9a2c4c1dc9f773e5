/*
 * Maps each view to its key, its menu text and the quantity its curves are drawn from. The
 * mappings are separate switches over the same enumerators, so a new view needs a case in each,
 * and an entry in `allViews` to be found by its key.
 */
#include "app/views/view.h"

namespace app {

QString viewKey(View view)
{
    switch (view) {
    case View::Vswr:
        return QStringLiteral("vswr");
    case View::ReturnLoss:
        return QStringLiteral("rl");
    case View::ResistanceAndReactance:
        return QStringLiteral("rx");
    case View::ImpedanceMagnitude:
        return QStringLiteral("absz");
    case View::Phase:
        return QStringLiteral("phase");
    case View::Smith:
        return QStringLiteral("smith");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn about a missing case.
    return {};
}

std::optional<View> viewFromKey(const QString& key)
{
    // Searching through viewKey keeps both directions in agreement. The comparison is
    // case-sensitive: "rl" is found, "RL" gives nullopt.
    for (const View view : allViews) {
        if (viewKey(view) == key)
            return view;
    }
    return std::nullopt;
}

// The letters after "&" are V, R, A, Z, P and S; they must stay distinct for each key to pick one
// entry.
QString viewTitle(View view)
{
    switch (view) {
    case View::Vswr:
        return QStringLiteral("&VSWR");
    case View::ReturnLoss:
        return QStringLiteral("&Return loss");
    case View::ResistanceAndReactance:
        return QStringLiteral("R &and X");
    case View::ImpedanceMagnitude:
        return QStringLiteral("|&Z|");
    case View::Phase:
        return QStringLiteral("&Phase");
    case View::Smith:
        return QStringLiteral("&Smith chart");
    }
    return {};
}

Quantity quantityOf(View view)
{
    switch (view) {
    case View::Vswr:
        return Quantity::Vswr;
    case View::ReturnLoss:
        return Quantity::ReturnLoss;
    case View::ResistanceAndReactance:
        return Quantity::ResistanceAndReactance;
    case View::ImpedanceMagnitude:
        return Quantity::ImpedanceMagnitude;
    case View::Phase:
        return Quantity::Phase;
    case View::Smith:
        return Quantity::Reflection;
    }
    return Quantity::Vswr;
}

} // namespace app
