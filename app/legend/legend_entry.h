#pragma once

#include "rf/key_figures.h"
#include "touchstone/read_tally.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QLabel;
class QObject;
class QWidget;

namespace chart {
class TLineSeries;
} // namespace chart

namespace app {

class Curve;
class LegendSwatch;

// One row of the legend: the swatch and the name label, and the record of
// the curve it stands for (its series, which carries the curve's model, and
// its palette entry).
class LegendEntry {
public:
    // The swatch and label are created on `parent`, which owns them.
    LegendEntry(const QString& name, const QColor& color, QWidget* parent);

    LegendSwatch* swatch() const { return m_swatch; }
    QLabel* label() const { return m_label; }
    // The small "ref" after the name of the reference's entry.
    QLabel* referenceTag() const { return m_tag; }
    // Every control of the entry, shown or not.
    std::vector<QWidget*> widgets() const;
    // Shows the controls the entry shows now, after they moved to another parent.
    void showWidgets();
    bool holds(const QObject* widget) const;
    // Swatch top at `top` on its parent, label 2 pixels higher.
    void moveTo(int top);
    // Pixel rows from the swatch top to just below the entry.
    int depth() const;

    void setCurve(chart::TLineSeries* series, int colorIndex);
    // Null once the chart has dropped the curve.
    chart::TLineSeries* series() const;
    // The curve's model; null once the chart has dropped the curve.
    Curve* curve() const;
    QString filePath() const;
    // The whole name; the label shows it on one line, cut with "…" to the
    // width fitTo() gave.
    void setName(const QString& name);
    const QString& name() const { return m_name; }
    void fitTo(int labelWidth);
    // The width a label has on a panel `panelWidth` wide, inside its frame.
    static int labelRoom(int panelWidth);
    // Whether the label shows less than the whole name.
    bool isCut() const;
    int colorIndex() const { return m_colorIndex; }

    // The reference the other curves are compared with: its name bold and
    // a "ref" tag after it.
    bool isReference() const { return m_reference; }
    void setReference(bool reference);

    bool isCurveShown() const { return m_shown; }
    // Shows or hides the curve; a hidden curve's name is greyed and its
    // swatch drawn as an outline.
    void setCurveShown(bool shown);

    // The figures of the curve as it is now; none without a curve.
    rf::KeyFigures keyFigures() const;
    // What the last reading of the curve's file found, where known.
    std::optional<touchstone::ReadTally> readTally() const;

private:
    void showName();
    void placeTag();

    LegendSwatch* m_swatch;
    QLabel* m_label;
    QLabel* m_tag;
    QString m_name;
    int m_labelWidth = 0;
    QPointer<chart::TLineSeries> m_series;
    int m_colorIndex = 0;
    bool m_shown = true;
    bool m_reference = false;
};

} // namespace app
