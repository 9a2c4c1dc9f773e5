#pragma once

#include "app/axes/axes_state.h"
#include "app/curves/curve_feedline.h"
#include "app/derived/derived_recipe.h"
#include "app/timedomain/time_domain_choice.h"
#include "app/views/view_state.h"
#include "formats/table_layout.h"
#include "rf/band_plan.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace app {

// What a session keeps of one curve.
struct SessionCurve {
    // Absolute while in memory; the session file holds it relative to
    // itself where it can.
    QString file;
    // Empty for the file's name.
    QString label;
    QColor color;
    bool hidden = false;
    // The port whose reflection shows: 1 for S11, 2 for S22.
    int port = 1;
    std::optional<CurveFeedline> feedline;
    // The columns a table was read by; none for any other file.
    std::optional<formats::TableLayout> table = std::nullopt;
    // A curve made from other curves has no file but this: how it is made,
    // and from which curves of the session (their places in `curves` from 0,
    // each before this one).
    std::shared_ptr<const DerivedRecipe> recipe = nullptr;
    std::vector<int> madeFrom = {};
};

// The state of the window a session file keeps: the curves in load order and
// what is seen of them.
struct Session {
    std::vector<SessionCurve> curves;
    ViewState view;
    // Log axes and the ranges held; its value range belongs to `view`.
    AxesState axes;
    // The band plan: a shipped one, or else the user's own table. A session
    // without either leaves the plan in use as it is.
    std::optional<rf::PresetPlan> bandPreset;
    std::optional<rf::BandPlan> ownBands;
    // The markers' frequencies in MHz, in their numbers' order.
    std::vector<double> markers;
    // The band table's VSWR threshold.
    std::optional<double> threshold;
    // None: each file against its own reference resistance.
    std::optional<double> systemImpedance;
    // The VSWR view's axis titles on or off; none leaves them as they are.
    std::optional<bool> axisTitles;
    // The legend's width in device pixels at 96 dpi; none leaves it as it is.
    std::optional<int> legendWidth;
    // The time-domain view's choice; none leaves it as it is.
    std::optional<TimeDomainChoice> timeDomain;
    // Its markers, across in the unit it shows, in their numbers' order.
    std::vector<double> timeDomainMarkers;
    // The curve the others are compared with, by its place in `curves`.
    std::optional<int> reference;
    // What the views show against the reference: the values without one.
    Measure difference = Measure::Value;
};

} // namespace app
