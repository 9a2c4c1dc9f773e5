#include "app/views/readout_label.h"

#include "app/views/analyser_readout.h"
#include "app/views/view_readout.h"
#include "chart/chart.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace app {

ReadoutLabel::ReadoutLabel(chart::TChart& chart, QLabel& label, Sources sources)
    : QObject(&chart), m_chart(chart), m_label(label), m_sources(std::move(sources))
{
    // The pointer over the label is over the chart: without this the label
    // took the moves there, and stood still with the reading it last had.
    m_label.setAttribute(Qt::WA_TransparentForMouseEvents);
    // After the picture that brought the new mapping, which the reading needs.
    connect(&chart, &chart::TChart::mappingChanged, this, &ReadoutLabel::refresh, Qt::QueuedConnection);
    connect(&chart, &chart::TChart::markerLineDragged, this, &ReadoutLabel::showMarker);
    // Shift goes to whichever widget has the focus: only the application
    // sees it for sure.
    qApp->installEventFilter(this);
}

void ReadoutLabel::showAt(const QPoint& pixel, Qt::KeyboardModifiers keys)
{
    m_shiftHeld = keys.testFlag(Qt::ShiftModifier);
    show(pixel);
}

bool ReadoutLabel::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Shift || key->isAutoRepeat() || !m_chart.window()->isActiveWindow())
        return false;
    const bool held = event->type() == QEvent::KeyPress;
    if (held != m_shiftHeld) {
        m_shiftHeld = held;
        refresh();
    }
    return false;
}

void ReadoutLabel::show(const QPoint& pixel)
{
    const QRect inside = m_chart.plotArea().adjusted(1, 1, -1, -1);
    if (!m_sources.plotted() || !m_chart.hasBeenPainted() || !inside.contains(pixel)) {
        clear();
        return;
    }
    if (m_shiftHeld && showAnalyser(pixel))
        return;
    const View view = m_sources.view();
    const Measure measure = shownMeasure();
    setBackground(isSmithChart(view, measure));
    m_label.setText(
        readoutTextAt(m_chart, view, pixel, m_sources.decimalSeparator(), m_sources.timeDomainAxes(), measure));
    place(pixel);
}

bool ReadoutLabel::showAnalyser(const QPoint& pixel)
{
    const std::optional<AnalyserReading> reading = analyserReadingAt(m_chart, m_sources.view(), pixel);
    if (!reading)
        return false;
    // Several lines over the curves need a ground of their own.
    setBackground(true);
    m_label.setText(analyserReadoutText(reading->curve, reading->reading, m_sources.decimalSeparator()));
    m_label.adjustSize();
    m_label.move(besidePointer(m_chart, pixel, m_label.size()));
    return true;
}

void ReadoutLabel::clear()
{
    m_label.clear();
    m_label.adjustSize();
    setBackground(false);
}

void ReadoutLabel::refresh()
{
    // Once the pointer has left, the read-out was cleared then; before the
    // first move it keeps what the window starts with.
    if (const std::optional<QPoint> pointer = m_chart.pointer())
        show(*pointer);
}

void ReadoutLabel::showMarker(int index, double across)
{
    const std::vector<chart::MarkerLine>& lines = m_chart.markerLines();
    const std::optional<QPoint> pointer = m_chart.pointer();
    if (index < 0 || std::size_t(index) >= lines.size() || !pointer)
        return;
    setBackground(false);
    m_label.setText(QStringLiteral("Marker %1\r\n").arg(lines[std::size_t(index)].label) +
                    acrossReadoutText(m_sources.view(), m_sources.timeDomainAxes(), across,
                                      m_sources.decimalSeparator()));
    // The pointer's height, at the line it holds.
    place(QPoint(m_chart.XGraphToImage(across), pointer->y()));
}

void ReadoutLabel::place(const QPoint& pixel)
{
    m_label.adjustSize();
    m_label.move(readoutPlaceAt(m_chart, m_sources.view(), pixel, m_label.size(), shownMeasure()));
}

Measure ReadoutLabel::shownMeasure() const
{
    return m_sources.measure ? m_sources.measure() : Measure::Value;
}

void ReadoutLabel::setBackground(bool shown)
{
    if (m_label.autoFillBackground() == shown)
        return;
    // Over the Smith chart's grid and curves the text needs a ground of its own.
    m_label.setAutoFillBackground(shown);
    m_label.setAttribute(Qt::WA_TranslucentBackground, !shown);
    // Which the translucent background set, and which would keep the fill off.
    m_label.setAttribute(Qt::WA_NoSystemBackground, !shown);
    m_label.setFrameStyle(shown ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    m_label.setMargin(shown ? 2 : 0);
    if (shown) {
        QPalette palette = m_label.palette();
        palette.setColor(QPalette::Window, m_chart.backColor());
        m_label.setPalette(palette);
    }
}

} // namespace app
