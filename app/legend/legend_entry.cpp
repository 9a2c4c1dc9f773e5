/*
 * Keeps one legend row: sibling widgets for swatch, name and tag on a shared parent, and a guarded
 * pointer to the curve's series. A change of name, width or reference state ends in showName(),
 * which derives the label's text and size anew and then places the tag beside it. The curve is
 * looked up through the series at each call, so an entry whose series is gone answers with empty
 * values.
 */
#include "app/legend/legend_entry.h"

#include "app/curves/curve.h"
#include "app/legend/legend_swatch.h"
#include "chart/line_series.h"

#include <QFont>
#include <QLabel>

#include <algorithm>

namespace app {

namespace {

constexpr int swatchLeft = 10;
constexpr int swatchWidth = 35;
constexpr int swatchHeight = 4;
constexpr int labelLeft = 50;
// The panel's frame and a little air before it.
constexpr int labelRight = 4;
constexpr int labelAboveSwatch = 2;
constexpr int tagGap = 4;

} // namespace

LegendEntry::LegendEntry(const QString& name, const QColor& color, QWidget* parent)
    : m_swatch(new LegendSwatch(color, parent)), m_label(new QLabel(parent)), m_tag(new QLabel(parent)), m_name(name)
{
    m_swatch->setObjectName(QStringLiteral("legendSwatch"));
    m_swatch->resize(swatchWidth, swatchHeight);
    m_label->setObjectName(QStringLiteral("legendLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_tag->setObjectName(QStringLiteral("referenceTag"));
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setText(QStringLiteral("ref"));
    QFont small = m_tag->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_tag->setFont(small);
    m_tag->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_tag->setMargin(1);
    m_tag->adjustSize();
    m_tag->hide();
    showName();
}

std::vector<QWidget*> LegendEntry::widgets() const
{
    return {m_swatch, m_label, m_tag};
}

// setParent() hides a widget, so each control has to be shown again by hand.
void LegendEntry::showWidgets()
{
    m_swatch->show();
    m_label->show();
    m_tag->setVisible(m_reference);
}

bool LegendEntry::holds(const QObject* widget) const
{
    return widget == m_swatch || widget == m_label || widget == m_tag;
}

void LegendEntry::moveTo(int top)
{
    m_swatch->move(swatchLeft, top);
    m_label->move(labelLeft, top - labelAboveSwatch);
    placeTag();
}

// Reads the label's present geometry, so it must run after each move or resize of the label. A
// label at x 50 and 80 wide puts the tag at 50 + 80 + 4 = 134.
void LegendEntry::placeTag()
{
    m_tag->move(m_label->x() + m_label->width() + tagGap,
                m_label->y() + (m_label->height() - m_tag->height()) / 2);
}

void LegendEntry::setReference(bool reference)
{
    if (reference == m_reference)
        return;
    m_reference = reference;
    QFont font = m_label->font();
    font.setBold(reference);
    m_label->setFont(font);
    // isHidden() rather than isVisible(): a label on a panel not yet on screen is not hidden, and
    // its tag must still be switched on.
    m_tag->setVisible(reference && !m_label->isHidden());
    // Bold text is wider and the tag takes room, so the name is cut anew.
    showName();
}

// The label starts 2 pixels above the swatch: a label 17 high reaches 15 below the swatch's top,
// more than the swatch's own 4.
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
    m_name = name;
    showName();
}

void LegendEntry::fitTo(int labelWidth)
{
    if (labelWidth == m_labelWidth)
        return;
    m_labelWidth = labelWidth;
    showName();
}

// A panel 200 wide leaves 200 - 50 - 4 = 146. Never below 1, since showName() takes 0 as "no width
// given" and would not cut.
int LegendEntry::labelRoom(int panelWidth)
{
    return std::max(1, panelWidth - labelLeft - labelRight);
}

bool LegendEntry::isCut() const
{
    return m_label->text() != m_name;
}

void LegendEntry::showName()
{
    // A label from a session may hold line breaks; a row has room for one line.
    QString line = m_name;
    // The pair goes first, or it would leave two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar breaking : {QChar('\n'), QChar('\r'), QChar(0x2028), QChar(0x2029), QChar('\v'), QChar('\f')})
        line.replace(breaking, QLatin1Char(' '));
    // The tag keeps its room after the name.
    const int tagRoom = m_reference ? tagGap + m_tag->width() : 0;
    if (m_labelWidth > 0)
        line = m_label->fontMetrics().elidedText(line, Qt::ElideRight, std::max(1, m_labelWidth - tagRoom));
    m_label->setText(line);
    m_label->adjustSize();
    placeTag();
}

void LegendEntry::setCurveShown(bool shown)
{
    m_shown = shown;
    if (Curve* shownCurve = curve())
        shownCurve->setVisible(shown);
    m_swatch->setFilled(shown);
    // Starts from the parent's palette, so that showing the curve again undoes the grey.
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
