#pragma once

#include "axis_mapping.h"
#include "axis_range.h"
#include "axis_ticks.h"
#include "chart_drawer.h"
#include "chart_kind.h"
#include "curve_layer_key.h"
#include "curve_outline.h"
#include "curve_parts.h"
#include "curve_raster.h"
#include "data_extent.h"
#include "equal_scale.h"
#include "marker_lines.h"
#include "menu_click.h"
#include "nearest_point.h"
#include "pan_gesture.h"
#include "parallel_reduction.h"
#include "plane_reduction.h"
#include "polyline_clip.h"
#include "polylines.h"
#include "smith_painting.h"
#include "zoom_gesture.h"

#include <QColor>
#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace chart {

class TLineSeries;

struct PlotMessage {
    QString text;
    QColor color;

    bool operator==(const PlotMessage& other) const { return text == other.text && color == other.color; }
    bool operator!=(const PlotMessage& other) const { return !(*this == other); }
};

// A two-axis line chart painted with QPainter: left axis up, bottom axis
// across, framed plotting area, ticks, dotted grid and line series. The full
// view is recomputed at every repaint; a zoom or pan replaces it until the
// user restores it. As a Smith chart it shows the plane of a reflection
// coefficient instead, at equal scale both ways, with the Smith grid and
// the same series, gestures and conversions.
class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    ChartKind kind() const { return m_kind; }
    // Another kind shows its own full view; the series stay as they are.
    void setKind(ChartKind kind);
    // How values lie along each axis of the Cartesian kind (the Smith chart
    // is linear whatever is set). On a log axis only values above 0 have a
    // place: the full view holds the data and the used range ends above 0,
    // and a zoom or pan stays above 0.
    AxisScale bottomScale() const { return m_bottomScale; }
    void setBottomScale(AxisScale scale);
    AxisScale leftScale() const { return m_leftScale; }
    void setLeftScale(AxisScale scale);
    // As the picture draws them, the kind included.
    AxisScale bottomAxisScale() const;
    AxisScale leftAxisScale() const;
    // Dashed circles around the Smith chart's centre.
    const std::vector<CentredCircle>& centredCircles() const { return m_centredCircles; }
    void setCentredCircles(std::vector<CentredCircle> circles);

    // Ranges widen the Cartesian kind's full view; the Smith chart's is the
    // unit circle with room for its labels.
    const AxisRange& leftRange() const { return m_leftRange; }
    void setLeftRange(const AxisRange& range);
    const AxisRange& bottomRange() const { return m_bottomRange; }
    void setBottomRange(const AxisRange& range);
    // Where the Cartesian full view stops though the data go on (see
    // fullViewInterval); none at first.
    const std::optional<Interval>& leftLimit() const { return m_leftLimit; }
    void setLeftLimit(const std::optional<Interval>& limit);
    const std::optional<Interval>& bottomLimit() const { return m_bottomLimit; }
    void setBottomLimit(const std::optional<Interval>& limit);

    int SeriesCount() const { return static_cast<int>(m_series.size()); }
    TLineSeries* Series(int index) const { return m_series[static_cast<std::size_t>(index)]; }
    void AddSeries(TLineSeries* series);
    // Removes and destroys every series.
    void ClearSeries();
    // Removes and destroys one series; one not on this chart is left alone.
    void RemoveSeries(TLineSeries* series);
    // Takes one series off the chart without destroying it (it stays this
    // chart's child, so it goes with the chart), to be put back with
    // insertSeries(); false for one not on the chart.
    bool takeSeries(TLineSeries* series);
    // Puts a series taken off this chart back at `index` (at the end when
    // there are fewer).
    void insertSeries(std::size_t index, TLineSeries* series);
    // Where `series` is among the series, or SeriesCount() when not there.
    std::size_t indexOf(const TLineSeries* series) const;

    // Conversions with the mapping of the last picture drawn.
    int XGraphToImage(double x) const { return m_xMapping.toImage(x); }
    int YGraphToImage(double y) const { return m_yMapping.toImage(y); }
    double XImageToGraph(double x) const { return m_xMapping.toGraph(x); }
    double YImageToGraph(double y) const { return m_yMapping.toGraph(y); }

    // The point of a visible series nearest to a pixel, measured in the
    // pixels of the last picture drawn; points outside the view count too.
    SeriesPoint nearestPoint(const QPointF& pixel) const;

    // The framed plotting area of the last picture drawn.
    QRect plotArea() const { return m_plotArea; }
    // Where the mouse is over the chart, gestures included; none once it left.
    std::optional<QPoint> pointer() const { return m_pointer; }
    bool hasBeenPainted() const { return m_painted; }
    // While held, new points of curves already drawn leave the curves'
    // picture as it was (a reload of every curve would otherwise draw them
    // all again for each one); a new or removed curve, a zoom, a pan or a
    // new size still draw it anew. Released, it is drawn as the curves are.
    void holdCurvePicture(bool held);
    // While paced, new and changed curves are drawn now and then rather
    // than at every change (a load adds them faster than a picture of all
    // of them is drawn); ending the pacing draws them at once. Zooms, the
    // mouse, exposing and resizing are never held back.
    void setRepaintsPaced(bool paced);
    // A series' points changed where it need not say so otherwise (taken
    // away for refilling).
    void forgetDataExtents() { m_dataExtents.reset(); }

    // View state: while zoomed, the visible intervals replace the full view.
    // Unzoomed, the visible intervals are the full view of the data as it is
    // now.
    // On the Smith chart the visible intervals are widened one way to keep
    // the scale equal.
    bool isZoomed() const { return m_zoomed; }
    Interval visibleX() const;
    Interval visibleY() const;
    Interval fullViewX() const;
    Interval fullViewY() const;
    // Intervals are put in order, and made non-empty and finite like the
    // full view.
    void zoomTo(const Interval& x, const Interval& y);
    // An axis given an interval has it as its full view, put in order like a
    // zoom's, whatever the data and the ranges; none follows them again. The
    // Smith chart keeps its own.
    void setFixedFullView(const std::optional<Interval>& x, const std::optional<Interval>& y);
    const std::optional<Interval>& fixedFullViewX() const { return m_fixedX; }
    const std::optional<Interval>& fixedFullViewY() const { return m_fixedY; }
    void restoreFullView();

    // The y mapping the full view has in the last picture's plotting area,
    // zoomed or not: for what must keep its pixels whatever the zoom or pan.
    AxisMapping fullViewYMapping() const;

    // Titles of the axes: `across` centred under the bottom axis's labels,
    // `up` reading upwards left of the left axis's labels; each is cut to
    // its axis's length. An empty title takes no room. The Smith chart has
    // no axes and shows none.
    void setAxisTitles(const QString& across, const QString& up);
    const QString& acrossTitle() const { return m_acrossTitle; }
    const QString& upTitle() const { return m_upTitle; }
    // A short line of text about the whole picture, right-aligned above the
    // plotting area (on the Smith chart in its top-right corner); empty for
    // none, which takes no room.
    void setNote(const QString& note);
    const QString& note() const { return m_note; }
    // Lines of text in the plotting area's top-left corner, each in its own
    // colour, over whatever lies there: what the picture cannot show.
    const std::vector<PlotMessage>& plotMessages() const { return m_plotMessages; }
    void setPlotMessages(std::vector<PlotMessage> messages);
    // What the note line adds while a log axis leaves out values at or below
    // 0 of a visible curve: `across` for the bottom axis, `up` for the left
    // one; empty for nothing.
    void setLeftOutNotes(const QString& across, const QString& up);
    // The note line as it shows now.
    QString shownNote() const;
    // Solid lines across the plotting area at these values of the left
    // axis, over the grid and under the curves: the zero of a difference.
    // The Smith chart shows none.
    void setLevelLines(std::vector<double> values);
    const std::vector<double>& levelLines() const { return m_levelLines; }

    // Paints the whole picture, the after-draw hook included, with the
    // painter's origin at the chart's top-left corner: onto the window, an
    // image or a vector device. Curves go through the pixel layer on a raster
    // target and as one vector path per curve on any other. With
    // `paleCurveOutline`, for paper, every curve too pale for the background
    // gets that outline, and the curves are drawn as paths on any target.
    void paint(QPainter& painter, const std::optional<CurveOutline>& paleCurveOutline = std::nullopt);
    // Threads besides the painting one that reduce the curves of a picture
    // drawn through the pixel layer; 0 keeps the work on the painting thread.
    // One fewer than the machine's cores unless set. The picture is the same.
    int curveReductionHelpers() const { return m_reduction.helperThreads(); }
    void setCurveReductionHelpers(int count) { m_reduction.setHelperThreads(count); }
    // False when the last picture lacks its curves for want of memory; the
    // picture then says so in the plotting area.
    bool paintedWhole() const { return m_paintedWhole; }

    // Called by series when their data changes.
    void seriesChanged();

    // Vertical marker lines over the curves; a left drag that starts on one
    // moves it along the bottom axis instead of zooming.
    const std::vector<MarkerLine>& markerLines() const { return m_markerLines; }
    void setMarkerLines(std::vector<MarkerLine> lines);
    // Marked points of the plane over the curves.
    void setMarkerDots(std::vector<MarkerDot> dots);
    // The marker line under `pixel` in the last picture drawn, if any.
    std::optional<std::size_t> markerLineAt(const QPoint& pixel) const;

signals:
    // Raised after everything else of the picture is drawn.
    void afterDraw(chart::IChartDrawer& drawer);
    // Mouse moves that no zoom or pan gesture has taken.
    void mouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseLeft();
    // A picture drawn on the screen maps data to other pixels than the one
    // before: a zoom, a pan, a restored view, a resize, data that widen the
    // view. Raised while painting, so receivers should take it queued.
    void mappingChanged();
    // The series changed: added, removed, new points, shown or hidden.
    void seriesUpdated();
    // A marker line dragged to `x` (bottom-axis units); the line has moved.
    void markerLineDragged(int index, double x);
    // A middle click inside the plotting area at `position`.
    void middleClicked(const QPoint& position);
    // A right click without moving, or the keyboard's menu key, at `position`
    // in the chart's pixels.
    void menuRequested(const QPoint& position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    using PartDrawer = std::function<void(const Polylines& lines, const QPen& pen, const std::vector<double>* starts)>;

    // What shows: the visible intervals, on the Smith chart at equal scale.
    PlaneView shownView() const;
    QRect smithPlotArea() const;
    PlaneView withSmithScale(const PlaneView& wanted) const;
    PlaneView smithFullView() const;
    void repaintForChange();
    void layOut(const Interval& x, const Interval& y);
    void updateMappings(const Interval& x, const Interval& y);
    void paintGrid(QPainter& painter, const QColor& lineColor) const;
    void paintSmithGrid(QPainter& painter, const QColor& textColor);
    void paintSmithLabels(QPainter& painter, const QColor& textColor) const;
    void paintFrameAndAxes(QPainter& painter, const QColor& textColor) const;
    void paintAxisTitles(QPainter& painter) const;
    void paintNote(QPainter& painter) const;
    void paintPlotMessages(QPainter& painter) const;
    void paintLevelLines(QPainter& painter, const QColor& lineColor) const;
    CurveLayerKey curveLayerKey(const QSize& size) const;
    static QRectF curveClip(const QRect& interior, const TLineSeries& series);
    void paintSeries(QPainter& painter);
    // A part of a curve as it is drawn: clipped near the plotting area's
    // inside, with the dashes started afresh at a curve's first part.
    struct PartToDraw {
        const TLineSeries* series;
        CurvePart part;
        QRectF clip;
        bool startsCurve;
    };

    std::vector<const TLineSeries*> visibleSeries() const;
    // The series' extents, hidden ones included, and those above 0 that a
    // log axis takes, worked out when first asked.
    struct SeriesExtents {
        DataExtent x;
        DataExtent y;
        std::optional<DataExtent> positiveX;
        std::optional<DataExtent> positiveY;
    };
    const SeriesExtents& dataExtents() const;
    const DataExtent& positiveExtentX() const;
    const DataExtent& positiveExtentY() const;
    // Hands the curves' visible parts, reduced and clipped, to `draw` in the
    // curves' order with their pens, and for a dashed pen where each line
    // starts along the pattern; the reduction runs on several threads.
    void drawCurveParts(const std::vector<const TLineSeries*>& curves, const QRect& interior,
                        const PartDrawer& draw);
    void paintCurveLayer(QPainter& painter, const QRect& interior);
    void paintCurvePaths(QPainter& painter, const QRect& interior);
    void paintPoints(QPainter& painter, const TLineSeries& series, const QRectF& clip) const;
    void paintShortOfMemory(QPainter& painter, const QRect& interior) const;
    void paintZoomOutline(QPainter& painter) const;
    bool startsGesture(const QMouseEvent& event) const;
    void panBy(const QPoint& moved);
    void cancelGestures();

    std::vector<MarkerLine> m_markerLines;
    std::vector<MarkerDot> m_markerDots;
    std::optional<std::size_t> m_draggedLine;

    ChartKind m_kind = ChartKind::Cartesian;
    std::vector<CentredCircle> m_centredCircles;
    // Drawn over the curves, so that none hides them.
    std::vector<PlaneLabel> m_smithLabels;
    QString m_acrossTitle;
    QString m_upTitle;
    QString m_note;
    // Only while a picture for paper is painted.
    std::optional<CurveOutline> m_paleOutline;
    QString m_leftOutAcross;
    QString m_leftOutUp;
    std::optional<Interval> m_fixedX;
    std::optional<Interval> m_fixedY;
    AxisScale m_bottomScale = AxisScale::Linear;
    AxisScale m_leftScale = AxisScale::Linear;
    std::vector<double> m_levelLines;
    QColor m_backColor = Qt::white;
    QColor m_color = Qt::white;
    AxisRange m_leftRange;
    AxisRange m_bottomRange;
    std::optional<Interval> m_leftLimit;
    std::optional<Interval> m_bottomLimit;
    std::vector<PlotMessage> m_plotMessages;
    std::vector<TLineSeries*> m_series;

    bool m_painted = false;
    bool m_paintedWhole = true;
    QRect m_plotArea;
    AxisMapping m_xMapping;
    AxisMapping m_yMapping;
    // The mappings of the last picture drawn on the screen.
    AxisMapping m_screenXMapping;
    AxisMapping m_screenYMapping;
    std::optional<QPoint> m_pointer;
    AxisTicks m_xTicks;
    AxisTicks m_yTicks;
    bool m_updatePending = false;
    std::vector<PartToDraw> m_partsToDraw;
    ParallelReduction m_reduction;
    Polylines m_clippedCurve;
    LineLengths m_lineLengths;
    CurveRaster m_curveRaster;
    CurveLayerKey m_curveLayerKey;
    bool m_curvePictureHeld = false;
    bool m_repaintsPaced = false;
    bool m_pacedChangeWaits = false;
    QTimer m_pacer;
    QElapsedTimer m_sincePaint;
    qint64 m_paintCost = 0;
    // The series' data extents together, across and up, worked out once
    // for every change of the series rather than at each look.
    mutable std::optional<SeriesExtents> m_dataExtents;

    bool m_zoomed = false;
    Interval m_visibleX;
    Interval m_visibleY;
    ZoomGesture m_zoomGesture;
    PanGesture m_panGesture;
    MenuClick m_menuClick;
};

} // namespace chart
