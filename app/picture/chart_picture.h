#pragma once

#include <QImage>
#include <QSize>

#include <optional>

class QIODevice;
class QPainter;
class QWidget;

namespace chart {
class TChart;
struct CurveOutline;
}

namespace app {

// What the user shares: the chart as it is now and the legend panel beside
// it, placed as in the window, on white: as wide as the window and down to
// as far below the chart as the chart lies below the window's top, so that
// the strip of buttons under it is left out, as is the cursor read-out.
class ChartPicture {
public:
    // `chart` and `legend` are children of `window`; a valid `size` is the
    // picture's instead.
    ChartPicture(QWidget& window, chart::TChart& chart, QWidget& legend, const QSize& size = QSize());

    QSize size() const;
    void paint(QPainter& painter);
    // The same for paper, where a curve too pale to show on white gets a
    // thin dark outline. Throws std::runtime_error when the curves could not
    // be drawn for want of memory.
    void paintForPaper(QPainter& painter);
    // The window's pixels per inch, which the picture's text is sized for.
    int resolution() const;
    // Null when the memory for the image, or for drawing its curves, cannot
    // be had.
    QImage toImage();
    // Vector paths and text; the curves are one path each. Throws
    // std::runtime_error when the curves could not be drawn for want of
    // memory.
    void writeSvg(QIODevice& device);

private:
    void paint(QPainter& painter, const std::optional<chart::CurveOutline>& paleCurveOutline);

    QWidget& m_window;
    chart::TChart& m_chart;
    QWidget& m_legend;
    QSize m_size;
};

} // namespace app
