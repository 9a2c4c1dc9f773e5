#pragma once

#include "app/picture/chart_picture.h"

#include <QRect>

#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace app {

struct ReportContent;

// The chart as the report shows it: the picture and the legend swatches,
// in the picture's pixels, too pale to show on paper without an edge.
struct ReportChart {
    ChartPicture picture;
    std::vector<QRect> paleSwatches;
};

// Paints the whole report onto `device`, whose resolution is the chart's
// own so that its text keeps its size against its lines: page 1 the title,
// the date and time and the chart as vectors, fitted to the page; then the
// text pages; each page with its number at the foot. Throws
// std::runtime_error with the reason when it cannot be drawn whole, having
// run `abandon` first, while the document is still open: a printer would
// print what came before.
void paintReport(QPagedPaintDevice& device, ReportChart& chart, const ReportContent& content,
                 const std::function<void()>& abandon = {});

} // namespace app
