/*
 * Maps each view to its key, menu text, shortcut digit, quantity and axis across. The overloads
 * that take a measure build on the plain ones: quantityOf decides whether |ΔΓ| is shown, acrossOf
 * follows its answer, and isSmithChart follows acrossOf, so that exception is written in one
 * place. Everything here is computed from the arguments, with no state kept.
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
    case View::TimeDomain:
        return QStringLiteral("tdr");
    case View::QualityFactor:
        return QStringLiteral("q");
    case View::ReflectionMagnitude:
        return QStringLiteral("gamma");
    }
    // Reached only by a value outside the enum; with no default in the switch, a compiler can warn
    // of a view left out.
    return {};
}

std::optional<View> viewFromKey(const QString& key)
{
    // Searching through viewKey keeps both directions in step: "tdr" gives TimeDomain, while "TDR"
    // gives nullopt.
    for (const View view : allViews) {
        if (viewKey(view) == key)
            return view;
    }
    return std::nullopt;
}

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
    case View::TimeDomain:
        return QStringLiteral("&Time domain");
    case View::QualityFactor:
        return QStringLiteral("&Q");
    case View::ReflectionMagnitude:
        return QStringLiteral("|\u0393|");
    }
    return {};
}

int viewShortcutDigit(View view)
{
    // The enum counts from 0, so Vswr gives 1 and ReflectionMagnitude 9; a tenth view would give
    // 10, which is no single digit.
    return static_cast<int>(view) + 1;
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
    case View::TimeDomain:
        return Quantity::TimeDomain;
    case View::QualityFactor:
        return Quantity::QualityFactor;
    case View::ReflectionMagnitude:
        return Quantity::ReflectionMagnitude;
    }
    return Quantity::Vswr;
}

Across acrossOf(View view)
{
    switch (view) {
    case View::Smith:
        return Across::Plane;
    case View::TimeDomain:
        return Across::Time;
    // A new view counts as one over frequency unless it gets a case above.
    default:
        return Across::Frequency;
    }
}

bool pointsHaveFrequencies(View view)
{
    return acrossOf(view) != Across::Time;
}

Quantity quantityOf(View view, Measure measure)
{
    // Measure::Difference keeps the view's own quantity, so the quantity alone does not tell a
    // difference from a value.
    return measure == Measure::ReflectionDifference && view != View::TimeDomain ? Quantity::ReflectionDifference
                                                                                 : quantityOf(view);
}

Across acrossOf(View view, Measure measure)
{
    return quantityOf(view, measure) == Quantity::ReflectionDifference ? Across::Frequency : acrossOf(view);
}

bool isSmithChart(View view, Measure measure)
{
    return acrossOf(view, measure) == Across::Plane;
}

bool showsVswrAxis(View view, Measure measure)
{
    // A difference of VSWRs can be 0 or negative and would not fit an axis that starts at 1.
    return view == View::Vswr && measure == Measure::Value;
}

} // namespace app
