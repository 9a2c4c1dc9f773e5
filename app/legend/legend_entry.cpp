/*
 * Ties a swatch and a name label to one curve on the chart. The parent widget owns both controls,
 * while the series is held through a QPointer, so series(), curve(), filePath() and the figures
 * fall back to null or empty results once the series is destroyed.
 */
#include "app/legend/legend_entry.h"

#include "app/curves/curve.h"
#include "app/legend/legend_swatch.h"
#include "chart/line_series.h"

#include <QLabel>

#include <algorithm>

namespace app {

namespace {

constexpr int swatchLeft = 10;
constexpr int swatchWidth = 35;
constexpr int swatchHeight = 4;
constexpr int labelLeft = 50;
constexpr int labelAboveSwatch = 2;

} // namespace

LegendEntry::LegendEntry(const QString& name, const QColor& color, QWidget* parent)
    : m_swatch(new LegendSwatch(color, parent)), m_label(new QLabel(name, parent))
{
    m_swatch->setObjectName(QStringLiteral("legendSwatch"));
    m_swatch->resize(swatchWidth, swatchHeight);
    m_label->setObjectName(QStringLiteral("legendLabel"));
    // Plain text keeps a name that looks like markup from being rendered as such.
    m_label->setTextFormat(Qt::PlainText);
    m_label->adjustSize();
}

bool LegendEntry::holds(const QObject* widget) const
{
    return widget == m_swatch || widget == m_label;
}

void LegendEntry::moveTo(int top)
{
    m_swatch->move(swatchLeft, top);
    m_label->move(labelLeft, top - labelAboveSwatch);
}

// The label starts 2 pixels above the swatch, so those rows do not count: a label 16 high gives
// max(4, 14) = 14.
int LegendEntry::depth() const
{
    return std::max(m_swatch->height(), m_label->height() - labelAboveSwatch);
}

void LegendEntry::setCurve(chart::TLineSeries* series, int colorIndex)
{
    m_series = series;
    m_colorIndex = colorIndex;
}

chart::TLineSeries* LegendEntry::series() const
{
    return m_series;
}

Curve* LegendEntry::curve() const
{
    return m_series ? Curve::of(*m_series) : nullptr;
}

QString LegendEntry::filePath() const
{
    const Curve* shown = curve();
    return shown ? shown->filePath() : QString();
}

void LegendEntry::setName(const QString& name)
{
    m_label->setText(name);
    m_label->adjustSize();
}

// The state is kept even when there is no curve to apply it to.
void LegendEntry::setCurveShown(bool shown)
{
    m_shown = shown;
    if (Curve* shownCurve = curve())
        shownCurve->setVisible(shown);
    m_swatch->setFilled(shown);
    // Starting from the parent's palette brings the normal text colour back when the curve is
    // shown again.
    QPalette labelPalette = m_label->parentWidget()->palette();
    if (!shown)
        labelPalette.setColor(QPalette::WindowText, labelPalette.color(QPalette::Disabled, QPalette::WindowText));
    m_label->setPalette(labelPalette);
}

std::optional<touchstone::ReadTally> LegendEntry::readTally() const
{
    if (const Curve* shown = curve())
        return shown->readTally();
    return std::nullopt;
}

rf::KeyFigures LegendEntry::keyFigures() const
{
    Curve* shown = curve();
    return shown ? shown->keyFigures() : rf::KeyFigures();
}

} // namespace app
