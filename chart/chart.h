#pragma once

#include "axis_mapping.h"
#include "axis_range.h"
#include "axis_ticks.h"
#include "chart_drawer.h"
#include "curve_layer_key.h"
#include "curve_raster.h"
#include "menu_click.h"
#include "pan_gesture.h"
#include "polylines.h"
#include "zoom_gesture.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <vector>

namespace chart {

class TLineSeries;

// A two-axis line chart painted with QPainter: left axis up, bottom axis
// across, framed plotting area, ticks, dotted grid and line series. The full
// view is recomputed at every repaint; a zoom or pan replaces it until the
// user restores it.
class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    const AxisRange& leftRange() const { return m_leftRange; }
    void setLeftRange(const AxisRange& range);
    const AxisRange& bottomRange() const { return m_bottomRange; }
    void setBottomRange(const AxisRange& range);

    int SeriesCount() const { return static_cast<int>(m_series.size()); }
    TLineSeries* Series(int index) const { return m_series[static_cast<std::size_t>(index)]; }
    void AddSeries(TLineSeries* series);
    // Removes and destroys every series.
    void ClearSeries();
    // Removes and destroys one series; one not on this chart is left alone.
    void RemoveSeries(TLineSeries* series);

    // Conversions with the mapping of the last picture drawn.
    int XGraphToImage(double x) const { return m_xMapping.toImage(x); }
    int YGraphToImage(double y) const { return m_yMapping.toImage(y); }
    double XImageToGraph(double x) const { return m_xMapping.toGraph(x); }
    double YImageToGraph(double y) const { return m_yMapping.toGraph(y); }

    // The framed plotting area of the last picture drawn.
    QRect plotArea() const { return m_plotArea; }
    bool hasBeenPainted() const { return m_painted; }

    // View state: while zoomed, the visible intervals replace the full view.
    // Unzoomed, the visible intervals are the full view of the data as it is
    // now.
    bool isZoomed() const { return m_zoomed; }
    Interval visibleX() const;
    Interval visibleY() const;
    // Intervals are put in order, and made non-empty and finite like the
    // full view.
    void zoomTo(const Interval& x, const Interval& y);
    void restoreFullView();

    // Paints the whole picture, the after-draw hook included, with the
    // painter's origin at the chart's top-left corner: onto the window, an
    // image or a vector device. Curves go through the pixel layer on a raster
    // target and as one vector path per curve on any other.
    void paint(QPainter& painter);

    // Called by series when their data changes.
    void seriesChanged();

signals:
    // Raised after everything else of the picture is drawn.
    void afterDraw(chart::IChartDrawer& drawer);
    // Mouse moves that no zoom or pan gesture has taken.
    void mouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseLeft();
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
    Interval fullViewX() const;
    Interval fullViewY() const;
    void layOut(const Interval& x, const Interval& y);
    void updateMappings(const Interval& x, const Interval& y);
    void paintGrid(QPainter& painter, const QColor& lineColor) const;
    void paintFrameAndAxes(QPainter& painter, const QColor& textColor) const;
    CurveLayerKey curveLayerKey(const QSize& size) const;
    static QRectF curveClip(const QRect& interior, const TLineSeries& series);
    void paintSeries(QPainter& painter);
    // Leaves the series' visible part, reduced to pixel columns, in m_clippedCurve.
    void clipSeries(const TLineSeries& series, const QRectF& clip);
    void paintCurveLayer(QPainter& painter, const QRect& interior);
    void paintCurvePaths(QPainter& painter, const QRect& interior);
    void paintPoints(QPainter& painter, const TLineSeries& series, const QRectF& clip) const;
    void paintZoomOutline(QPainter& painter) const;
    bool startsGesture(const QMouseEvent& event) const;
    void panBy(const QPoint& moved);

    QColor m_backColor = Qt::white;
    QColor m_color = Qt::white;
    AxisRange m_leftRange;
    AxisRange m_bottomRange;
    std::vector<TLineSeries*> m_series;

    bool m_painted = false;
    QRect m_plotArea;
    AxisMapping m_xMapping;
    AxisMapping m_yMapping;
    AxisTicks m_xTicks;
    AxisTicks m_yTicks;
    bool m_updatePending = false;
    Polylines m_reducedCurve;
    Polylines m_clippedCurve;
    CurveRaster m_curveRaster;
    CurveLayerKey m_curveLayerKey;

    bool m_zoomed = false;
    Interval m_visibleX;
    Interval m_visibleY;
    ZoomGesture m_zoomGesture;
    PanGesture m_panGesture;
    MenuClick m_menuClick;
};

} // namespace chart
