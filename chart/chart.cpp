/*
 * Draws curves over linear, logarithmic or Smith chart axes in a Qt widget and turns mouse input
 * into zooms, pans and marker drags. Changes to its state ask for a repaint; paint() then settles
 * the shown intervals, lays out the plot area, builds the mappings and draws from the grid up to
 * the markers. The mouse code reads the plot area and mappings this leaves behind, so gestures
 * start only after a first paint. A raster painter normally gets its curves from a kept image,
 * whose key tells whether it can be reused or added to; otherwise they are stroked as paths.
 */
#include "chart.h"

#include "curve_reduction.h"
#include "dash_pattern.h"
#include "data_extent.h"
#include "line_series.h"
#include "line_stroking.h"
#include "plane_reduction.h"
#include "polyline_clip.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace chart {

namespace {

constexpr int kMargin = 4;       // control edge to chart
constexpr int kDataInset = 4;    // frame to the ends of the shown intervals
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;     // tick end to label
constexpr int kTitleGap = 3;     // labels to an axis title
constexpr int kMinPlotSize = 10; // keeps the mapping sound in a tiny control
// A point is a square of 2 * 2 + 1 = 5 pixels a side; curveClip() takes the radius into account as
// well.
constexpr int kPointRadius = 2;
// How far from a marker line a press still takes it, in pixels.
constexpr double kMarkerGrip = 3.0;
// Deeper, the Smith grid's circles would lose the precision to be drawn.
constexpr double kMinSmithUnitsPerPixel = 1e-12;
// Paced pictures come no closer than this, and leave at least three times
// their own drawing time free, so drawing every curve stays a small share
// of a load however many curves there are.
constexpr qint64 kPacedGapMs = 40;
// After a picture that took 50 ms to draw, at least 150 ms stay free.
constexpr qint64 kPacedCostShare = 3;

// Puts an interval in order and makes it non-empty and finite by the same
// rules as the full view; on a log axis above 0 too.
Interval normalized(const Interval& interval, AxisScale scale)
{
    DataExtent ends;
    if (scale == AxisScale::Log) {
        // An end at or below 0 lies two decades below the other.
        for (double end : {interval.lo, interval.hi})
            ends.add(end > 0.0 ? std::log10(end) : -INFINITY);
        // The linear rules are applied to the logarithms, so the ends are ordered and kept apart
        // in decades and not in units.
        const Interval logs = fullViewInterval(ends, AxisRange());
        // With an empty extent the two used ends are all that fullViewLogInterval() has to go by,
        // so no curve's data influence the result.
        return fullViewLogInterval(DataExtent(), {std::pow(10.0, logs.lo), std::pow(10.0, logs.hi), true, true});
    }
    ends.add(interval.lo);
    ends.add(interval.hi);
    return fullViewInterval(ends, AxisRange());
}

AxisMapping xMappingFor(const QRect& plotArea, const Interval& x, AxisScale scale)
{
    // The ends of the interval lie kDataInset inside the frame: in a plot area from pixel 50 to
    // 450, lo lands on 54 and hi on 446.
    return AxisMapping::fromPoints(x.lo, plotArea.left() + kDataInset, x.hi,
                                   plotArea.right() - kDataInset, scale);
}

AxisMapping yMappingFor(const QRect& plotArea, const Interval& y, AxisScale scale)
{
    // Pixels grow downwards, so lo belongs to the bottom and the scale comes out negative.
    return AxisMapping::fromPoints(y.lo, plotArea.bottom() - kDataInset, y.hi,
                                   plotArea.top() + kDataInset, scale);
}

// The extent of a series' drawable values above 0, which a log axis shows.
DataExtent positiveExtent(const DataExtent& whole, const LineValues& values, const LineValues& others,
                          bool ascending)
{
    // With no value at or below 0 the extent suits a log axis as it is, and the points need not be
    // looked at.
    if (whole.isEmpty() || whole.min() > 0.0)
        return whole;
    DataExtent positive;
    // Nothing is above 0. Returning here also protects the search below, which counts on finding
    // such a value.
    if (!(whole.max() > 0.0))
        return positive;
    // Ascending values need only a binary search for the first one above 0. For -2, -1, 0, 3, 7 it
    // tries index 2, then 4, then 3, and stops with first at 3; the extent then runs from that 3
    // to the known maximum.
    if (ascending) {
        std::size_t first = 0;
        for (std::size_t after = values.size(); first < after;) {
            const std::size_t middle = first + (after - first) / 2;
            if (values[middle] > 0.0)
                after = middle;
            else
                first = middle + 1;
        }
        positive.add(values[first]);
        positive.add(whole.max());
        return positive;
    }
    // A point is drawable only if both its values are finite, so a positive value with a NaN or
    // infinite partner must not widen the axis.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > 0.0 && std::isfinite(values[i]) && std::isfinite(others[i]))
            positive.add(values[i]);
    }
    return positive;
}

// Neighbouring labels keep a digit's width apart, so that "16" and "17"
// never read as "1617".
int labelGap(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QLatin1Char('0'));
}

AxisTicks ticksFor(const Interval& interval, const AxisMapping& mapping,
                   const std::function<int(const QString&)>& labelExtent, int minGap)
{
    // The tick functions want a scale above 0 and give no ticks otherwise, while the scale of an
    // upward axis is negative.
    if (mapping.isLog())
        return logLabelledTicks(interval, std::abs(mapping.scale()), labelExtent, minGap);
    return labelledTicks(interval, std::abs(mapping.scale()), labelExtent, minGap);
}

AxisTicks xTicksFor(const Interval& x, const AxisMapping& mapping, const QFontMetrics& metrics)
{
    return ticksFor(
        x, mapping, [&metrics](const QString& label) { return metrics.horizontalAdvance(label); }, labelGap(metrics));
}

AxisTicks yTicksFor(const Interval& y, const AxisMapping& mapping, const QFontMetrics& metrics)
{
    // Along a vertical axis a label takes up its text height whatever it says, so the measuring
    // function ignores the text.
    const int textHeight = metrics.height();
    return ticksFor(y, mapping, [textHeight](const QString&) { return textHeight; }, labelGap(metrics));
}

} // namespace

TChart::TChart(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is down; the cursor over marker lines
    // and mouseMoved() need the others too.
    setMouseTracking(true);
    // paint() fills the whole control itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pacer.setSingleShot(true);
    connect(&m_pacer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

TChart::~TChart() = default;

void TChart::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

void TChart::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TChart::setKind(ChartKind kind)
{
    if (kind == m_kind)
        return;
    // A running drag was begun in the old kind's plot area and mapping and must not go on in the
    // new one's.
    cancelGestures();
    m_kind = kind;
    // A zoomed interval is in the units of the old kind's axes, so the new kind starts from its
    // full view.
    m_zoomed = false;
    update();
}

void TChart::setBottomScale(AxisScale scale)
{
    if (scale == m_bottomScale)
        return;
    m_bottomScale = scale;
    // A zoom is kept but has to suit the new scale, as an end at or below 0 has no place on a log
    // axis. bottomAxisScale() is asked instead of using the argument because a Smith chart stays
    // linear whatever is set.
    m_visibleX = normalized(m_visibleX, bottomAxisScale());
    update();
}

void TChart::setLeftScale(AxisScale scale)
{
    if (scale == m_leftScale)
        return;
    m_leftScale = scale;
    m_visibleY = normalized(m_visibleY, leftAxisScale());
    update();
}

AxisScale TChart::bottomAxisScale() const
{
    // The log setting is only passed over here, not lost: it applies again once the kind changes
    // back.
    return m_kind == ChartKind::Smith ? AxisScale::Linear : m_bottomScale;
}

AxisScale TChart::leftAxisScale() const
{
    return m_kind == ChartKind::Smith ? AxisScale::Linear : m_leftScale;
}

void TChart::setLeftOutNotes(const QString& across, const QString& up)
{
    m_leftOutAcross = across;
    m_leftOutUp = up;
    repaintForChange();
}

QString TChart::shownNote() const
{
    bool acrossLeavesOut = false;
    bool upLeavesOut = false;
    for (const TLineSeries* series : m_series) {
        // Only curves on show can leave something out of the picture, so hidden ones do not count
        // here, though they do for the extents of the axes.
        if (!series->isVisible())
            continue;
        acrossLeavesOut |= !series->xExtent().isEmpty() && !(series->xExtent().min() > 0.0);
        upLeavesOut |= !series->yExtent().isEmpty() && !(series->yExtent().min() > 0.0);
    }
    QStringList parts;
    if (!m_note.isEmpty())
        parts << m_note;
    // A curve whose smallest x is 0 brings in this text on a log axis but not on a linear one,
    // where 0 has its place.
    if (acrossLeavesOut && bottomAxisScale() == AxisScale::Log && !m_leftOutAcross.isEmpty())
        parts << m_leftOutAcross;
    if (upLeavesOut && leftAxisScale() == AxisScale::Log && !m_leftOutUp.isEmpty())
        parts << m_leftOutUp;
    // Empty when no part applies; layOut() then reserves no line for the note.
    return parts.join(QStringLiteral("; "));
}

void TChart::setCentredCircles(std::vector<CentredCircle> circles)
{
    m_centredCircles = std::move(circles);
    repaintForChange();
}

namespace {

// The ends are compared exactly. A NaN end differs even from itself, so a range with one counts as
// new each time.
bool sameRange(const AxisRange& a, const AxisRange& b)
{
    return a.Min == b.Min && a.Max == b.Max && a.UseMin == b.UseMin && a.UseMax == b.UseMax &&
           a.CentredOnZero == b.CentredOnZero;
}

bool sameLimit(const std::optional<Interval>& a, const std::optional<Interval>& b)
{
    // Two absent limits are the same. The ends are read only after has_value() has matched, so b
    // holds a value whenever a does.
    return a.has_value() == b.has_value() && (!a || (a->lo == b->lo && a->hi == b->hi));
}

} // namespace

void TChart::setLeftRange(const AxisRange& range)
{
    // The same range again, as every file of a load sets it, paints nothing new.
    if (sameRange(m_leftRange, range))
        return;
    m_leftRange = range;
    repaintForChange();
}

void TChart::setBottomRange(const AxisRange& range)
{
    // The same range again, as every file of a load sets it, paints nothing new.
    if (sameRange(m_bottomRange, range))
        return;
    m_bottomRange = range;
    repaintForChange();
}

void TChart::setLeftLimit(const std::optional<Interval>& limit)
{
    if (sameLimit(m_leftLimit, limit))
        return;
    m_leftLimit = limit;
    repaintForChange();
}

void TChart::setBottomLimit(const std::optional<Interval>& limit)
{
    if (sameLimit(m_bottomLimit, limit))
        return;
    m_bottomLimit = limit;
    repaintForChange();
}

void TChart::setPlotMessages(std::vector<PlotMessage> messages)
{
    m_plotMessages = std::move(messages);
    repaintForChange();
}

// From here on ClearSeries() and RemoveSeries() may delete the series. The curve layer's key is
// kept, unlike in the other changes of the list, because a curve added at the end can be drawn
// over the layer already there.
void TChart::AddSeries(TLineSeries* series)
{
    // The extents are a cache over all curves, so every change of the list drops them before a
    // repaint asks for the full view.
    m_dataExtents.reset();
    m_series.push_back(series);
    repaintForChange();
    emit seriesUpdated();
}

void TChart::ClearSeries()
{
    m_dataExtents.reset();
    std::vector<TLineSeries*> doomed;
    // The list is emptied before the curves are deleted, so that nothing running during their
    // destruction finds a dying curve in it.
    doomed.swap(m_series);
    qDeleteAll(doomed);
    // A new series may come at a freed one's address.
    m_curveLayerKey = CurveLayerKey();
    repaintForChange();
    emit seriesUpdated();
}

void TChart::RemoveSeries(TLineSeries* series)
{
    m_dataExtents.reset();
    const auto found = std::find(m_series.begin(), m_series.end(), series);
    // A series that is not in the chart is left alone and not deleted.
    if (found == m_series.end())
        return;
    m_series.erase(found);
    delete series;
    m_curveLayerKey = CurveLayerKey();
    repaintForChange();
    emit seriesUpdated();
}

// Hands the series back to the caller without deleting it. When it is not in the chart the result
// is false and the list stays as it is.
bool TChart::takeSeries(TLineSeries* series)
{
    m_dataExtents.reset();
    const auto found = std::find(m_series.begin(), m_series.end(), series);
    if (found == m_series.end())
        return false;
    m_series.erase(found);
    // The caller may now delete the series, so the key must not go on naming it.
    m_curveLayerKey = CurveLayerKey();
    repaintForChange();
    emit seriesUpdated();
    return true;
}

void TChart::insertSeries(std::size_t index, TLineSeries* series)
{
    m_dataExtents.reset();
    // An index past the end is cut down to it: index 9 among three curves inserts at 3.
    m_series.insert(m_series.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_series.size())), series);
    // A curve put between others has to be painted between them, which cannot be done on top of a
    // finished layer.
    m_curveLayerKey = CurveLayerKey();
    repaintForChange();
    emit seriesUpdated();
}

// For a series that is not in the chart the result is the number of curves, one past the last
// valid index.
std::size_t TChart::indexOf(const TLineSeries* series) const
{
    return static_cast<std::size_t>(std::find(m_series.begin(), m_series.end(), series) - m_series.begin());
}

void TChart::seriesChanged()
{
    m_dataExtents.reset();
    // Sent before the checks below, so listeners hear of each change even when no repaint is asked
    // for.
    emit seriesUpdated();
    // The held picture waits for its release, which repaints.
    if (m_curvePictureHeld)
        return;
    // A load appends point after point; one pending repaint serves them all.
    if (m_updatePending)
        return;
    // paint() clears the flag as it starts, so the first change after that asks again.
    m_updatePending = true;
    repaintForChange();
}

void TChart::setMarkerLines(std::vector<MarkerLine> lines)
{
    // A drag refers to its line by index, so it ends when that index is gone: with two lines left,
    // a drag of index 2 is dropped here, before anything can read past the new list.
    if (m_draggedLine && *m_draggedLine >= lines.size()) {
        m_draggedLine.reset();
        unsetCursor();
    }
    // Asked again after every change of a curve: the same lines draw
    // nothing new, and each repaint looks at every curve.
    if (lines == m_markerLines)
        return;
    m_markerLines = std::move(lines);
    repaintForChange();
}

void TChart::setMarkerDots(std::vector<MarkerDot> dots)
{
    if (dots == m_markerDots)
        return;
    m_markerDots = std::move(dots);
    repaintForChange();
}

std::optional<std::size_t> TChart::markerLineAt(const QPoint& pixel) const
{
    // The mapping and plot area come from the last paint, so before the first one there is nothing
    // to hit.
    if (!m_painted || !m_plotArea.contains(pixel))
        return std::nullopt;
    return markerLineNear(m_markerLines, m_xMapping, pixel.x(), kMarkerGrip);
}

// Hidden curves count as well: hiding one must not move the axes.
const TChart::SeriesExtents& TChart::dataExtents() const
{
    // Worked out on the first call after a change and then kept, as each paint asks for the full
    // view unless the chart is zoomed.
    if (!m_dataExtents) {
        SeriesExtents extents;
        for (const TLineSeries* series : m_series) {
            extents.x.add(series->xExtent());
            extents.y.add(series->yExtent());
        }
        m_dataExtents = extents;
    }
    return *m_dataExtents;
}

const DataExtent& TChart::positiveExtentX() const
{
    // Called so that m_dataExtents holds a value, which the next line relies on. The extent above
    // 0 is stored inside it, so one reset() drops both.
    dataExtents();
    if (!m_dataExtents->positiveX) {
        DataExtent extent;
        for (const TLineSeries* series : m_series)
            extent.add(positiveExtent(series->xExtent(), series->xs(), series->ys(), series->isAscendingAndFinite()));
        m_dataExtents->positiveX = extent;
    }
    return *m_dataExtents->positiveX;
}

const DataExtent& TChart::positiveExtentY() const
{
    dataExtents();
    if (!m_dataExtents->positiveY) {
        DataExtent extent;
        // The order a series reports is that of its x values. The y values may go up and down, so
        // false sends the search through them one by one.
        for (const TLineSeries* series : m_series)
            extent.add(positiveExtent(series->yExtent(), series->ys(), series->xs(), false));
        m_dataExtents->positiveY = extent;
    }
    return *m_dataExtents->positiveY;
}

// A Smith chart has its own view; otherwise an interval from setFixedFullView() goes before the
// data and the set range. The limit takes part only on a linear axis.
Interval TChart::fullViewX() const
{
    if (m_kind == ChartKind::Smith)
        return smithFullView().x;
    if (m_fixedX)
        return normalized(*m_fixedX, bottomAxisScale());
    if (bottomAxisScale() == AxisScale::Log)
        return fullViewLogInterval(positiveExtentX(), m_bottomRange);
    return fullViewInterval(dataExtents().x, m_bottomRange, m_bottomLimit);
}

Interval TChart::fullViewY() const
{
    if (m_kind == ChartKind::Smith)
        return smithFullView().y;
    if (m_fixedY)
        return normalized(*m_fixedY, leftAxisScale());
    if (leftAxisScale() == AxisScale::Log)
        return fullViewLogInterval(positiveExtentY(), m_leftRange);
    return fullViewInterval(dataExtents().y, m_leftRange, m_leftLimit);
}

QRect TChart::smithPlotArea() const
{
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // A tiny control still gets 10 by 10 pixels, even if they reach past its edge, which leaves 10
    // - 1 - 2 * 4 = 1 pixel between the ends of the view and not 0 or less.
    return QRect(area.topLeft(), area.size().expandedTo(QSize(kMinPlotSize, kMinPlotSize)));
}

PlaneView TChart::withSmithScale(const PlaneView& wanted) const
{
    // The pixels between the ends of the view, as the mappings place them.
    const QRect area = smithPlotArea();
    // An area 400 pixels wide has 400 - 1 - 2 * 4 = 391 pixels between the ends.
    return withEqualScale(wanted, area.width() - 1 - 2 * kDataInset, area.height() - 1 - 2 * kDataInset,
                          kMinSmithUnitsPerPixel);
}

PlaneView TChart::smithFullView() const
{
    const QRect area = smithPlotArea();
    const double across = std::min(area.width(), area.height()) - 1 - 2 * kDataInset;
    // The rim's labels go outside it; a small window keeps at least half
    // its room for the circle.
    const double radius = std::max(across / 2 - smithRimLabelRoom(fontMetrics()), across / 4);
    // How far the view goes beyond the unit circle. With 400 pixels across and 20 for the labels
    // the radius is 180, so the reach is 200 / 180, about 1.11, and the circle ends 20 pixels
    // short of the view's ends.
    const double reach = across / 2 / radius;
    return withSmithScale({{-reach, reach}, {-reach, reach}});
}

// Painting, zooming and panning all learn from here what is shown. For a Smith chart the stored
// zoom is fitted to equal scale on each call and itself left alone, so it can be fitted anew when
// the control changes size.
PlaneView TChart::shownView() const
{
    if (m_kind == ChartKind::Smith)
        return m_zoomed ? withSmithScale({m_visibleX, m_visibleY}) : smithFullView();
    return m_zoomed ? PlaneView{m_visibleX, m_visibleY} : PlaneView{fullViewX(), fullViewY()};
}

Interval TChart::visibleX() const
{
    return shownView().x;
}

Interval TChart::visibleY() const
{
    return shownView().y;
}

// The full interval over the plot area of the last paint, whatever the current zoom.
AxisMapping TChart::fullViewYMapping() const
{
    return yMappingFor(m_plotArea, fullViewY(), leftAxisScale());
}

void TChart::setAxisTitles(const QString& across, const QString& up)
{
    if (across == m_acrossTitle && up == m_upTitle)
        return;
    m_acrossTitle = across;
    m_upTitle = up;
    update();
}

void TChart::setLevelLines(std::vector<double> values)
{
    if (values == m_levelLines)
        return;
    m_levelLines = std::move(values);
    update();
}

void TChart::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    update();
}

void TChart::zoomTo(const Interval& x, const Interval& y)
{
    m_zoomed = true;
    m_visibleX = normalized(x, bottomAxisScale());
    m_visibleY = normalized(y, leftAxisScale());
    const PlaneView shown = shownView();
    // The mappings follow at once and not only with the repaint, so mouse events that come in
    // between are already converted by the new view. paint() may still move the plot area and set
    // them again.
    updateMappings(shown.x, shown.y);
    update();
}

// An empty value leaves that axis to the data again. A zoomed view stays as it is; the fixed
// intervals show once restoreFullView() is called.
void TChart::setFixedFullView(const std::optional<Interval>& x, const std::optional<Interval>& y)
{
    m_fixedX = x;
    m_fixedY = y;
    update();
}

void TChart::restoreFullView()
{
    m_zoomed = false;
    update();
}

// Fits the mappings to the plot area as it stands; moving the area and making the ticks is up to
// layOut().
void TChart::updateMappings(const Interval& x, const Interval& y)
{
    m_xMapping = xMappingFor(m_plotArea, x, bottomAxisScale());
    m_yMapping = yMappingFor(m_plotArea, y, leftAxisScale());
}

// The vertical layout has to come first: it needs only the text height, and the y ticks that
// follow from it decide how wide the labels on the left are. Only then is it known where the x
// axis can start.
void TChart::layOut(const Interval& x, const Interval& y)
{
    const QFontMetrics metrics = fontMetrics();
    const int textHeight = metrics.height();
    const int noteRoom = shownNote().isEmpty() ? 0 : textHeight;
    const int acrossTitleRoom = m_acrossTitle.isEmpty() ? 0 : textHeight + kTitleGap;
    const int upTitleRoom = m_upTitle.isEmpty() ? 0 : textHeight + kTitleGap;
    // The top label is centred on a tick that lies kDataInset below the frame.
    const int top = kMargin + noteRoom + std::max(0, (textHeight + 1) / 2 - kDataInset);
    // Below the frame come the ticks, a gap, the labels and perhaps a title. A control 300 high
    // with text 16 high and no title gives 300 - 1 - 4 - 0 - 16 - 2 - 4 = 273.
    const int bottom = std::max(height() - 1 - kMargin - acrossTitleRoom - textHeight - kLabelGap - kTickLength,
                                top + kMinPlotSize);
    m_yMapping = AxisMapping::fromPoints(y.lo, bottom - kDataInset, y.hi, top + kDataInset, leftAxisScale());
    m_yTicks = yTicksFor(y, m_yMapping, metrics);

    int labelWidth = 0;
    for (const QString& label : m_yTicks.labels)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    const int left = kMargin + upTitleRoom + labelWidth + kLabelGap + kTickLength;
    const int rightLimit = width() - 1 - kMargin;
    int right = std::max(rightLimit, left + kMinPlotSize);
    // The last bottom label is centred on its tick and may hang over the
    // right edge; one narrowing pass brings it in.
    for (int pass = 0; pass < 2; ++pass) {
        m_xMapping = AxisMapping::fromPoints(x.lo, left + kDataInset, x.hi, right - kDataInset, bottomAxisScale());
        m_xTicks = xTicksFor(x, m_xMapping, metrics);
        int overhang = 0;
        for (std::size_t i = 0; i < m_xTicks.values.size(); ++i) {
            // The + 1 rounds half of an odd width up, so the overhang is not underestimated.
            const int halfWidth = (metrics.horizontalAdvance(m_xTicks.labels[i]) + 1) / 2;
            // A label 30 wide on a tick at pixel 391 reaches 391 + 15 = 406; against a limit of
            // 395 that is an overhang of 11.
            overhang = std::max(overhang, m_xMapping.toImage(m_xTicks.values[i]) + halfWidth - rightLimit);
        }
        if (overhang <= 0)
            break;
        right = std::max(right - overhang, left + kMinPlotSize);
    }
    m_plotArea = QRect(QPoint(left, top), QPoint(right, bottom));
}

void TChart::paintEvent(QPaintEvent* event)
{
    QElapsedTimer drawing;
    drawing.start();
    // Kept to tell afterwards whether paint() has moved the plot area.
    const QRect laidOut = m_plotArea;
    QPainter painter(this);
    // Nothing may leave an event handler; what could not be drawn is missing
    // until the next repaint.
    try {
        paint(painter);
    } catch (const std::exception&) {
        m_paintedWhole = false;
        // The layer may be half drawn; without its key the next repaint starts it afresh.
        m_curveLayerKey = CurveLayerKey();
    }
    // A part repainted in a new layout would tear the picture.
    if (m_plotArea != laidOut && !event->region().contains(rect()))
        update();
    // This cost and the clock started below set the pace in repaintForChange().
    m_paintCost = drawing.elapsed();
    // Only a repaint of the whole control is sure to show a waiting change. After a partial one
    // the flag stays, so that setRepaintsPaced(false) still draws it.
    if (event->region().contains(rect()))
        m_pacedChangeWaits = false;
    m_sincePaint.start();
}

void TChart::paint(QPainter& painter, const std::optional<CurveOutline>& paleCurveOutline)
{
    // Set for paintSeries() alone, which strokes paths and leaves the layer aside while it is
    // there.
    m_paleOutline = paleCurveOutline;
    // Cleared before the curves are read, so a change from here on asks for a repaint of its own.
    m_updatePending = false;
    m_paintedWhole = true;
    const PlaneView shown = shownView();
    const Interval& x = shown.x;
    const Interval& y = shown.y;
    // Unzoomed, the stored intervals follow the full view, so that a change of scale starts from
    // what is shown.
    if (!m_zoomed) {
        m_visibleX = x;
        m_visibleY = y;
    }
    if (m_kind == ChartKind::Smith) {
        // No axes: the plane fills the control.
        m_plotArea = smithPlotArea();
        m_xTicks = AxisTicks();
        m_yTicks = AxisTicks();
        updateMappings(x, y);
    } else if (m_panGesture.isActive() && m_painted) {
        // A pan keeps the plotting area where the press found it.
        updateMappings(x, y);
        // The area stands still in a pan, but the view has moved, so other ticks come into it.
        m_xTicks = xTicksFor(x, m_xMapping, fontMetrics());
        m_yTicks = yTicksFor(y, m_yMapping, fontMetrics());
    } else {
        layOut(x, y);
    }

    // A painter on another device gets no zoom outline and causes no mappingChanged().
    const bool onScreen = painter.device() == this;
    painter.setFont(font());
    painter.fillRect(rect(), m_color);
    painter.fillRect(m_plotArea.adjusted(1, 1, -1, -1), m_backColor);
    const QColor textColor = palette().color(QPalette::WindowText);
    if (m_kind == ChartKind::Smith)
        paintSmithGrid(painter, textColor);
    else {
        paintGrid(painter, textColor);
        paintLevelLines(painter, textColor);
    }
    paintFrameAndAxes(painter, textColor);
    paintSeries(painter);
    m_paleOutline.reset();
    // The Smith labels lie inside the plot and go on after the curves, which would otherwise run
    // across them; axis titles lie outside the frame.
    if (m_kind == ChartKind::Smith)
        paintSmithLabels(painter, textColor);
    else
        paintAxisTitles(painter);
    paintNote(painter);
    paintPlotMessages(painter);
    paintMarkerLines(painter, m_plotArea, m_xMapping, m_markerLines);
    paintMarkerDots(painter, m_plotArea, m_xMapping, m_yMapping, m_markerDots);
    // The outline inverts pixels, which only a screen can do; it is no part
    // of a saved picture.
    if (onScreen && m_zoomGesture.isActive())
        paintZoomOutline(painter);
    m_painted = true;

    // Whoever draws on afterDraw() starts from a plain pen and no brush, not from what the markers
    // left behind.
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    IChartDrawer drawer(painter);
    emit afterDraw(drawer);
    // A repaint that leaves the mapping as it was stays silent. The new mappings are stored before
    // the signal goes out, so a repaint set off by a listener does not announce them again.
    if (onScreen && !(m_xMapping == m_screenXMapping && m_yMapping == m_screenYMapping)) {
        m_screenXMapping = m_xMapping;
        m_screenYMapping = m_yMapping;
        emit mappingChanged();
    }
}

void TChart::paintGrid(QPainter& painter, const QColor& lineColor) const
{
    QPen dotted(lineColor, 1);
    dotted.setDashPattern({1.0, 1.0});
    // Pixels take a one-pixel dotted line as it is meant. A vector picture
    // is stroked by its geometry, where square caps would close the gaps and
    // a line on pixel edges would smear over two rows: there the dots are
    // flat and the line runs through the middle of the pixels it covers,
    // from the first one's edge to the last one's.
    const bool inPixels = painter.paintEngine()->type() == QPaintEngine::Raster;
    if (!inPixels)
        dotted.setCapStyle(Qt::FlatCap);
    painter.setPen(dotted);
    const auto drawGridLine = [&painter, inPixels](const QPoint& from, const QPoint& to) {
        if (inPixels) {
            painter.drawLine(from, to);
            return;
        }
        const QPointF middle(0.5, 0.5);
        // Half a pixel along the line, which makes it cover its end pixels whole. From (10, 5) to
        // (10, 25) the length is 20 and the half step (0, 0.5), so the line runs from (10.5, 5) to
        // (10.5, 26). The maximum with 1 avoids a division by 0 for a line of a single pixel.
        const QPointF halfStep = QPointF(to - from) / (2.0 * std::max(1, (to - from).manhattanLength()));
        painter.drawLine(QPointF(from) + middle - halfStep, QPointF(to) + middle + halfStep);
    };
    const QRect& area = m_plotArea;
    for (double value : m_xTicks.values) {
        const int x = m_xMapping.toImage(value);
        // The comparisons are strict because the frame is drawn on the edges themselves.
        if (x > area.left() && x < area.right())
            drawGridLine(QPoint(x, area.top() + 1), QPoint(x, area.bottom() - 1));
    }
    for (double value : m_yTicks.values) {
        const int y = m_yMapping.toImage(value);
        if (y > area.top() && y < area.bottom())
            drawGridLine(QPoint(area.left() + 1, y), QPoint(area.right() - 1, y));
    }
}

void TChart::paintLevelLines(QPainter& painter, const QColor& lineColor) const
{
    QPen solid(lineColor, 1);
    // As the grid's lines: through the middle of their pixels in a vector
    // picture.
    const bool inPixels = painter.paintEngine()->type() == QPaintEngine::Raster;
    // Twice this is added to the right end as well: a flat cap stops at the coordinate, so the
    // last pixel is covered only if the line runs on to its far edge.
    const double middle = inPixels ? 0.0 : 0.5;
    if (!inPixels)
        solid.setCapStyle(Qt::FlatCap);
    painter.setPen(solid);
    const QRect& area = m_plotArea;
    for (double value : m_levelLines) {
        const int y = m_yMapping.toImage(value);
        if (y > area.top() && y < area.bottom())
            painter.drawLine(QPointF(area.left() + 1, y + middle), QPointF(area.right() - 1 + middle * 2, y + middle));
    }
}

void TChart::paintSmithGrid(QPainter& painter, const QColor& textColor)
{
    const QRect interior = m_plotArea.adjusted(1, 1, -1, -1);
    painter.setClipRect(interior);
    // The labels are placed together with the grid but only kept here, for paintSmithLabels()
    // later in the same paint().
    m_smithLabels = paintSmithChart(painter, m_xMapping, m_yMapping, interior, m_centredCircles, textColor,
                                    m_backColor);
    painter.setClipping(false);
}

void TChart::paintSmithLabels(QPainter& painter, const QColor& textColor) const
{
    const QRect interior = m_plotArea.adjusted(1, 1, -1, -1);
    painter.setClipRect(interior);
    // The chart:: is needed: without it the name would find this method and not the free function.
    chart::paintSmithLabels(painter, m_smithLabels, interior, textColor, m_backColor);
    painter.setClipping(false);
}

void TChart::paintAxisTitles(QPainter& painter) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int textHeight = metrics.height();
    const QRect& area = m_plotArea;
    painter.setPen(palette().color(QPalette::WindowText));
    if (!m_acrossTitle.isEmpty()) {
        // The sums match the room layOut() leaves. In a control 300 high with text 16 high the
        // frame ends at 254, the title starts at 254 + 4 + 2 + 1 + 16 + 3 = 280 and takes the rows
        // up to 295, just above the margin of 4.
        const int top = area.bottom() + kTickLength + kLabelGap + 1 + textHeight + kTitleGap;
        painter.drawText(QRect(area.left(), top, area.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(m_acrossTitle, Qt::ElideRight, area.width()));
    }
    if (!m_upTitle.isEmpty()) {
        // Turned a quarter left about the plot's left middle, the box runs
        // up the plot's height, its top at the control's left margin.
        painter.save();
        painter.translate(kMargin, area.bottom() + 1);
        painter.rotate(-90.0);
        painter.drawText(QRect(0, 0, area.height(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(m_upTitle, Qt::ElideRight, area.height()));
        painter.restore();
    }
}

void TChart::paintNote(QPainter& painter) const
{
    const QString note = shownNote();
    if (note.isEmpty())
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(palette().color(QPalette::WindowText));
    // A Smith chart has no free strip above the plot, so the note goes into the top right corner,
    // on a patch that lets a quarter of the picture below show through.
    if (m_kind == ChartKind::Smith) {
        const QRect corner = m_plotArea.adjusted(kDataInset, kDataInset, -kDataInset, -kDataInset);
        const QString text = metrics.elidedText(note, Qt::ElideRight, corner.width());
        QColor patch = m_backColor;
        patch.setAlphaF(0.75);
        const int textWidth = metrics.horizontalAdvance(text);
        // QRect::right() is the last pixel inside, hence the + 1: with right at 399 and a text 100
        // wide the patch covers 300 to 399.
        painter.fillRect(QRect(corner.right() + 1 - textWidth, corner.top(), textWidth, metrics.height()), patch);
        painter.drawText(corner, Qt::AlignRight | Qt::AlignTop, text);
        return;
    }
    // The strip that layOut() keeps free above the frame when there is a note.
    const QRect line(m_plotArea.left(), kMargin, m_plotArea.width(), metrics.height());
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, metrics.elidedText(note, Qt::ElideRight, line.width()));
}

void TChart::paintPlotMessages(QPainter& painter) const
{
    if (m_plotMessages.empty())
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect corner = m_plotArea.adjusted(kDataInset, kDataInset, -kDataInset, -kDataInset);
    // A patch of the background under each line keeps it readable over the grid and curves.
    QColor patch = m_backColor;
    patch.setAlphaF(0.85);
    int top = corner.top();
    for (const PlotMessage& message : m_plotMessages) {
        // A line is drawn whole or not at all. With rows 0 to 99 and text 20 high five messages
        // fit, the fifth ending exactly at 100, and the rest are left out.
        if (top + metrics.height() > corner.bottom() + 1)
            break;
        const QString text = metrics.elidedText(message.text, Qt::ElideRight, corner.width());
        const QRect line(corner.left(), top, metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(line, patch);
        painter.setPen(message.color);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, text);
        top += metrics.height();
    }
}

void TChart::paintFrameAndAxes(QPainter& painter, const QColor& textColor) const
{
    const QRect& area = m_plotArea;
    painter.setPen(QPen(textColor, 1));
    painter.setBrush(Qt::NoBrush);
    // With a pen one pixel wide drawRect() covers one column and one row more than the size it is
    // given, hence the - 1.
    painter.drawRect(QRect(area.topLeft(), QSize(area.width() - 1, area.height() - 1)));

    const int textHeight = painter.fontMetrics().height();
    const int labelTop = area.bottom() + kTickLength + kLabelGap + 1;
    for (std::size_t i = 0; i < m_xTicks.values.size(); ++i) {
        const int x = m_xMapping.toImage(m_xTicks.values[i]);
        // Here the edges count as inside, unlike for the grid lines, so a tick on the frame keeps
        // its label.
        if (x < area.left() || x > area.right())
            continue;
        painter.drawLine(x, area.bottom() + 1, x, area.bottom() + kTickLength);
        // The box is centred on the tick and twice as wide as the control, so only its middle
        // matters and the text finds room in it.
        painter.drawText(QRect(x - width(), labelTop, 2 * width(), textHeight),
                         Qt::AlignHCenter | Qt::AlignTop, m_xTicks.labels[i]);
    }
    const int labelRight = area.left() - kTickLength - kLabelGap;
    for (std::size_t i = 0; i < m_yTicks.values.size(); ++i) {
        const int y = m_yMapping.toImage(m_yTicks.values[i]);
        if (y < area.top() || y > area.bottom())
            continue;
        painter.drawLine(area.left() - kTickLength, y, area.left() - 1, y);
        painter.drawText(QRect(0, y - textHeight / 2, labelRight, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, m_yTicks.labels[i]);
    }
}

CurveLayerKey TChart::curveLayerKey(const QSize& size) const
{
    CurveLayerKey key;
    // Not valid when a visible curve has a pen that CurveRaster cannot draw: paintCurveLayer()
    // strokes that curve onto the painter itself, so the layer's image does not hold it.
    key.valid = std::all_of(m_series.begin(), m_series.end(), [](const TLineSeries* series) {
        return !series->isVisible()
               || (CurveRaster::canDraw(series->LinePen)
                   && (series->emphasis().empty() || CurveRaster::canDraw(series->emphasisPen())));
    });
    key.size = size;
    key.xMapping = m_xMapping;
    key.yMapping = m_yMapping;
    // The layer is drawn from the visible curves only, so they alone make up the key.
    for (const TLineSeries* series : m_series) {
        // Count() alone would not tell a curve from the same one cleared and refilled with as many
        // points, so clearCount() goes into the key beside it.
        if (series->isVisible())
            key.curves.push_back(
                {series, series->clearCount(), series->Count(), series->LinePen, series->emphasis()});
    }
    return key;
}

// Curves are cut a little outside the interior, so that the cut ends with their caps fall where
// the painter's clip hides them. A pen 3 wide gives a reach of 3 + 1 = 4; for a thin one the point
// radius decides, 2 + 1 = 3.
QRectF TChart::curveClip(const QRect& interior, const TLineSeries& series)
{
    const QPen& widest = series.emphasis().empty() ? series.LinePen : series.emphasisPen();
    const qreal reach = std::max<qreal>(widest.widthF(), kPointRadius) + 1.0;
    return QRectF(interior).adjusted(-reach, -reach, reach, reach);
}

void TChart::paintSeries(QPainter& painter)
{
    const QRect interior = m_plotArea.adjusted(1, 1, -1, -1);
    painter.setClipRect(interior);
    try {
        // The layer is made of pixels and drawn without outlines, so vector pictures and those
        // with a pale outline have their curves stroked afresh.
        if (painter.paintEngine()->type() == QPaintEngine::Raster && !m_paleOutline)
            paintCurveLayer(painter, interior);
        else
            paintCurvePaths(painter, interior);
        // The points come after all the lines, so no curve runs over another's points.
        for (const TLineSeries* series : m_series) {
            if (series->ShowPoints && series->isVisible())
                paintPoints(painter, *series, curveClip(interior, *series));
        }
    } catch (const std::bad_alloc&) {
        m_paintedWhole = false;
        m_curveLayerKey = CurveLayerKey();
    }
    // Reached without an exception as well: paintCurveLayer() clears the flag when its raster
    // cannot be set up.
    if (!m_paintedWhole)
        paintShortOfMemory(painter, interior);
    painter.setClipping(false);
}

void TChart::paintShortOfMemory(QPainter& painter, const QRect& interior) const
{
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(interior, Qt::AlignCenter, tr("Not enough memory to draw the curves"));
}

std::vector<const TLineSeries*> TChart::visibleSeries() const
{
    std::vector<const TLineSeries*> visible;
    std::copy_if(m_series.begin(), m_series.end(), std::back_inserter(visible),
                 [](const TLineSeries* series) { return series->isVisible(); });
    return visible;
}

// Cuts each curve into plain and emphasised parts, lets m_reduction thin every part out to what
// the pixels can show, then clips it and hands it to draw(). What carries over from part to part,
// the length travelled and the shared buffers, is touched in take() only, which needs to be called
// in the order of the list for the dashes to join up.
void TChart::drawCurveParts(const std::vector<const TLineSeries*>& curves, const QRect& interior,
                            const PartDrawer& draw)
{
    m_partsToDraw.clear();
    for (const TLineSeries* series : curves) {
        const QRectF clip = curveClip(interior, *series);
        bool first = true;
        for (const CurvePart& part : curveParts(series->Count(), series->emphasis(), series->breaks())) {
            m_partsToDraw.push_back({series, part, clip, first});
            first = false;
        }
    }
    const auto reduce = [&](std::size_t index, CoveredPixels& covered, Polylines& out) {
        const PartToDraw& toDraw = m_partsToDraw[index];
        const std::size_t begin = toDraw.part.points.begin;
        const StridedValues xs = toDraw.series->xs().values().from(begin);
        const StridedValues ys = toDraw.series->ys().values().from(begin);
        const std::size_t count = toDraw.part.points.end - begin;
        // In the Smith plane a curve may turn back and cross itself, so it is reduced by the
        // pixels it covers; on axes it goes column by column. The flag passed for ascending data
        // also asks for y values above 0 on a log axis, as others have no finite pixel.
        if (m_kind == ChartKind::Smith)
            reduceToCoveredPixels(xs, ys, count, m_xMapping, m_yMapping, toDraw.clip, covered, out);
        else
            reduceToPixelColumns(xs, ys, count, m_xMapping, m_yMapping, toDraw.clip.left(), toDraw.clip.right(),
                                 toDraw.series->isAscendingAndFinite()
                                     && (!m_yMapping.isLog() || toDraw.series->yExtent().min() > 0.0),
                                 out);
    };
    const auto take = [&](std::size_t index, const Polylines& reduced) {
        const PartToDraw& toDraw = m_partsToDraw[index];
        const QPen& pen = toDraw.part.emphasised ? toDraw.series->emphasisPen() : toDraw.series->LinePen;
        // The plain pen is asked even for an emphasised part, so the length is counted through it
        // and the dashes behind it go on in step.
        const bool dashed = DashPattern(toDraw.series->LinePen).isDashed();
        // The dashes run on along the whole curve, from part to part.
        if (toDraw.startsCurve)
            m_lineLengths.travelled = 0.0;
        m_clippedCurve.clear();
        m_lineLengths.starts.clear();
        clipPolylines(reduced, toDraw.clip, m_clippedCurve, dashed ? &m_lineLengths : nullptr);
        draw(m_clippedCurve, pen, dashed ? &m_lineLengths.starts : nullptr);
    };
    m_reduction.run(m_partsToDraw.size(), reduce, take);
}

void TChart::setRepaintsPaced(bool paced)
{
    if (paced == m_repaintsPaced)
        return;
    m_repaintsPaced = paced;
    // Drawn before anything looks at the settled picture or its mapping.
    m_pacer.stop();
    // repaint() draws before it returns, where update() would only queue the picture for the event
    // loop.
    if (!paced && m_pacedChangeWaits)
        repaint();
}

void TChart::repaintForChange()
{
    // The clock first runs after a first paint; until then there is no cost to pace by.
    if (!m_repaintsPaced || !m_sincePaint.isValid()) {
        update();
        return;
    }
    m_pacedChangeWaits = true;
    // The timer already running will show this change too.
    if (m_pacer.isActive())
        return;
    // If the last picture took 20 ms, the gap is the larger of 40 and 3 * 20 = 60 ms; with 45 ms
    // gone since, the timer runs for the remaining 15.
    const qint64 gap = std::max(kPacedGapMs, kPacedCostShare * m_paintCost);
    const qint64 waited = m_sincePaint.elapsed();
    if (waited >= gap)
        update();
    else
        m_pacer.start(int(gap - waited));
}

// While held, changes of curves ask for no repaint, and a paint for another reason reuses the old
// image if the key still stands for the same curves. The release makes up for it with one repaint.
void TChart::holdCurvePicture(bool held)
{
    if (held == m_curvePictureHeld)
        return;
    m_curvePictureHeld = held;
    if (!held)
        update();
}

void TChart::paintCurveLayer(QPainter& painter, const QRect& interior)
{
    CurveLayerKey key = curveLayerKey(interior.size());
    if (m_curvePictureHeld && m_curveLayerKey.drawsTheSameCurves(key)) {
        painter.drawImage(interior.topLeft(), m_curveRaster.image());
        return;
    }
    if (!(key == m_curveLayerKey)) {
        // While files load, each new curve is drawn alone over the layer
        // holding those before it, not all of them again.
        const std::size_t drawnAlready = m_curveLayerKey.begins(key) ? m_curveLayerKey.curves.size() : 0;
        // Dropped for as long as the layer is being drawn and set again only when every curve is
        // in. An exception on the way would otherwise leave a key that vouches for a half-finished
        // image.
        m_curveLayerKey = CurveLayerKey();
        // A layer that is only added to keeps its pixels; begin() is for a fresh start. If that
        // fails no curve can be shown, and paintSeries() puts up its message.
        if (drawnAlready == 0 && !m_curveRaster.begin(interior.size())) {
            m_paintedWhole = false;
            return;
        }
        const auto draw = [&](const Polylines& lines, const QPen& pen, const std::vector<double>* starts) {
            // Other pens go straight onto the painter, beneath the layer's image, which is drawn
            // last.
            if (CurveRaster::canDraw(pen))
                m_curveRaster.draw(lines, interior.topLeft(), pen, starts);
            else
                strokeLines(painter, lines, pen, starts);
        };
        std::vector<const TLineSeries*> curves;
        // With three curves in the layer and five in the key only indices 3 and 4 are drawn.
        for (std::size_t i = drawnAlready; i < key.curves.size(); ++i)
            curves.push_back(key.curves[i].series);
        drawCurveParts(curves, interior, draw);
        m_curveLayerKey = std::move(key);
    }
    painter.drawImage(interior.topLeft(), m_curveRaster.image());
}

void TChart::paintCurvePaths(QPainter& painter, const QRect& interior)
{
    const auto draw = [&](const Polylines& lines, const QPen& pen, const std::vector<double>* starts) {
        // The outline goes first, so that the line covers its middle and only the rims show.
        if (m_paleOutline && needsOutline(pen.color(), m_backColor))
            strokeLines(painter, lines, outlinePen(pen, *m_paleOutline), starts);
        strokeLines(painter, lines, pen, starts);
    };
    drawCurveParts(visibleSeries(), interior, draw);
}

void TChart::paintPoints(QPainter& painter, const TLineSeries& series, const QRectF& clip) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(series.SeriesColor);
    for (std::size_t i = 0; i < series.Count(); ++i) {
        const QPointF point(m_xMapping.toPixel(series.XValue(i)), m_yMapping.toPixel(series.YValue(i)));
        // The clip reaches at least 3 pixels past the interior and a point only 2 from its centre,
        // so squares cut by the frame are still drawn in part.
        if (clip.contains(point))
            painter.drawRect(QRectF(point.x() - kPointRadius, point.y() - kPointRadius,
                                    2 * kPointRadius + 1, 2 * kPointRadius + 1));
    }
    painter.setBrush(Qt::NoBrush);
}

void TChart::paintZoomOutline(QPainter& painter) const
{
    const QRect box = m_zoomGesture.outline();
    // The difference with white turns a channel value c into 255 - c, so the outline shows on
    // light and dark ground alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    // Every pixel once: a second inversion would give it back its colour.
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), Qt::white);
    if (box.height() > 1)
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), Qt::white);
    // The sides leave out the corners, which the top and bottom rows have inverted already. A box
    // of 4 by 3 takes 4 + 4 + 1 + 1 = 10 pixels, each once.
    if (box.height() > 2) {
        painter.fillRect(QRect(box.left(), box.top() + 1, 1, box.height() - 2), Qt::white);
        if (box.width() > 1)
            painter.fillRect(QRect(box.right(), box.top() + 1, 1, box.height() - 2), Qt::white);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool TChart::startsGesture(const QMouseEvent& event) const
{
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // At a press buttons() includes the button just pressed, so being equal to button() means that
    // no other is down.
    return m_painted && !(event.modifiers() & keys) && event.buttons() == event.button()
           && m_plotArea.contains(event.position().toPoint());
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    // A right press may become a menu click or a pan. It is noted before the checks below, so the
    // menu also works outside the plot or with a key held.
    if (event->button() == Qt::RightButton && !m_zoomGesture.isActive())
        m_menuClick.press(event->position().toPoint());
    // One gesture at a time: another button pressed during a drag neither ends it nor starts its
    // own.
    if (m_zoomGesture.isActive() || m_panGesture.isActive() || m_draggedLine || !startsGesture(*event))
        return;
    const QPoint position = event->position().toPoint();
    // A marker line under the pointer goes before a zoom, so the zoom begins only when none was
    // hit.
    if (event->button() == Qt::LeftButton)
        m_draggedLine = markerLineAt(position);
    if (m_draggedLine) {
        setCursor(Qt::SizeHorCursor);
    } else if (event->button() == Qt::LeftButton) {
        m_zoomGesture.begin(position);
        update();
    } else if (event->button() == Qt::MiddleButton) {
        emit middleClicked(position);
    } else if (event->button() == Qt::RightButton) {
        // The pan moves what shows, widened as it may be for equal scale.
        const PlaneView shown = shownView();
        m_visibleX = shown.x;
        m_visibleY = shown.y;
        m_panGesture.begin(position);
        setCursor(Qt::SizeAllCursor);
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    m_pointer = position;
    m_menuClick.moveTo(position);
    if (m_draggedLine) {
        MarkerLine& line = m_markerLines[*m_draggedLine];
        // Held one pixel inside the frame, so a line cannot be dragged out of sight: in an area
        // from 50 to 450 a pointer at 700 counts as 449.
        line.x = m_xMapping.toGraph(std::clamp(position.x(), m_plotArea.left() + 1, m_plotArea.right() - 1));
        update();
        emit markerLineDragged(static_cast<int>(*m_draggedLine), line.x);
        return;
    }
    if (m_zoomGesture.isActive()) {
        m_zoomGesture.moveTo(position);
        update();
        return;
    }
    if (m_panGesture.isActive()) {
        panBy(m_panGesture.moveTo(position));
        return;
    }
    // The pointer tells where a drag would take a marker instead of zooming.
    if (markerLineAt(position))
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    // The drags above return early, so listeners hear only of moves outside a gesture.
    emit mouseMoved(event->modifiers(), position.x(), position.y());
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    if (m_draggedLine && event->button() == Qt::LeftButton) {
        m_draggedLine.reset();
        unsetCursor();
    } else if (m_zoomGesture.isActive() && event->button() == Qt::LeftButton) {
        QRect selection;
        // Without a selection from finish() the left release brings back the full view.
        if (m_zoomGesture.finish(selection)) {
            // The bottom edge has the larger pixel but the smaller value, so it comes first in the
            // y interval.
            zoomTo({m_xMapping.toGraph(selection.left()), m_xMapping.toGraph(selection.right())},
                   {m_yMapping.toGraph(selection.bottom()), m_yMapping.toGraph(selection.top())});
        } else {
            restoreFullView();
        }
    } else if (m_panGesture.isActive() && event->button() == Qt::RightButton) {
        m_panGesture.finish();
        unsetCursor();
        // The plotting area was held still for the drag; now the labels may
        // ask for another layout, which only a whole repaint may bring in.
        update();
    }
    // Kept apart from the branches above, since a right click outside the plot starts no pan but
    // may still ask for the menu.
    if (event->button() == Qt::RightButton && m_menuClick.release())
        emit menuRequested(event->position().toPoint());
}

void TChart::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double click starts no gesture; Qt's default would treat it as a press.
}

void TChart::leaveEvent(QEvent*)
{
    m_pointer.reset();
    emit mouseLeft();
}

void TChart::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu comes from the release of a right click that did not
    // pan; the platform's own event for it would also follow every pan.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QPoint pointer = mapFromGlobal(QCursor::pos());
        // The pointer may be anywhere when a key opens the menu; if it is not over the control,
        // the middle of the plot serves instead.
        emit menuRequested(rect().contains(pointer) ? pointer : m_plotArea.center());
    }
    // Accepted whatever the reason, so Qt does not pass the event on to the parent.
    event->accept();
}

// The ends are moved by pixels along the axis, which on a log axis shifts both by the same ratio:
// at 100 pixels per decade, a move of 50 to the right turns 10 to 1000 into about 3.16 to 316.
void TChart::panBy(const QPoint& moved)
{
    if (moved.isNull())
        return;
    // The data follow the pointer: the view moves the other way.
    m_visibleX = {m_xMapping.movedBy(m_visibleX.lo, -moved.x()), m_xMapping.movedBy(m_visibleX.hi, -moved.x())};
    m_visibleY = {m_yMapping.movedBy(m_visibleY.lo, -moved.y()), m_yMapping.movedBy(m_visibleY.hi, -moved.y())};
    // Marks the view as the user's own; otherwise the next paint would put the full view back.
    m_zoomed = true;
    const PlaneView shown = shownView();
    updateMappings(shown.x, shown.y);
    update();
}

void TChart::cancelGestures()
{
    QRect unused;
    // Called only to end the gesture; the selection is thrown away, so nothing is zoomed.
    m_zoomGesture.finish(unused);
    if (m_draggedLine) {
        m_draggedLine.reset();
        unsetCursor();
    }
    if (m_panGesture.isActive()) {
        m_panGesture.finish();
        unsetCursor();
    }
}

// Distances are compared in pixels and not in values, because the two axes have different units
// and scales. The index in the result counts hidden curves too, so it fits m_series, though hidden
// ones are never found.
SeriesPoint TChart::nearestPoint(const QPointF& pixel) const
{
    SeriesPoint nearest;
    if (!m_painted)
        return nearest;
    const double x = m_xMapping.toGraph(pixel.x());
    const double y = m_yMapping.toGraph(pixel.y());
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        const TLineSeries& series = *m_series[i];
        NearIndex found;
        if (!series.isVisible()
            || !nearestIndex(series.xs().values(), series.ys().values(), series.Count(), x, y, m_xMapping.scale(),
                             m_yMapping.scale(), found, m_xMapping.axisScale(), m_yMapping.axisScale()))
            continue;
        const double pixels = std::sqrt(found.squaredPixels);
        // The comparison is strict, so of two curves equally near the one earlier in the list is
        // kept.
        if (!nearest.isFound() || pixels < nearest.pixels)
            nearest = {static_cast<int>(i), found.index, pixels};
    }
    return nearest;
}

} // namespace chart
