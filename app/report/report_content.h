#pragma once

#include "app/tables/table_content.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace chart {
class TChart;
}

namespace app {

class BandPlanChoice;
class BandTableControl;
class Curve;
class FeedlineCommands;
class LegendPanel;
class MarkerSet;
class ViewSwitch;

// What the report tells of one curve.
struct ReportCurve {
    QString name; // as the legend names it, port and feedline noted
    QColor color;
    bool hidden = false;
    QString fileName;
    QString folder;
    // What a curve made from other curves is made of; empty for a file's.
    QString madeOf;
    QStringList comments; // the file's first "!" lines, without the "!"
    QString points;       // how many were read and left out
    QString feedline;
    QStringList figures; // the key figures, as the legend's tooltip gives them
};

// Everything the report shows besides the chart itself, as text.
struct ReportContent {
    QString title;
    QString madeAt;
    // The view, the band plan and what the values are read against.
    QStringList shownAs;
    std::vector<ReportCurve> curves;
    // No rows: no markers.
    TableContent markers;
    // No rows: no band the visible curves reach.
    TableContent bands;
    QString bandsCaption;
    char decimalSeparator = '.';
};

// Where the window keeps what the report tells.
struct ReportSources {
    const chart::TChart& chart;
    const LegendPanel& legend;
    const ViewSwitch& views;
    const BandPlanChoice& bands;
    const MarkerSet& markers;
    const BandTableControl& bandTable;
    const FeedlineCommands& feedlines;
    char decimalSeparator;
    // The curve the others are compared with; none without.
    const Curve* reference = nullptr;
};

// "VSWR comparison" without a session.
QString reportTitle(const QString& sessionFile);

// The report of what the window shows: every curve, hidden ones too, in
// load order; the marker table and the band table as their tool windows
// show them, over the visible curves.
ReportContent reportContent(const ReportSources& sources, const QString& title, const QDateTime& madeAt);

} // namespace app
