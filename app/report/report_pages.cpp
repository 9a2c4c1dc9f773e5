/*
 * Paints a report page by page on a paged device. Page 1 carries the title, the date and the
 * scaled chart, and the pages after it are slices of one long text document. paintReport reserves
 * a strip for the foot and lays the document out for the body that remains, so the page total is
 * known before the first foot is drawn. The helpers share one painter, and those that move or clip
 * it restore it afterwards.
 */
#include "app/report/report_pages.h"

#include "app/picture/chart_picture.h"
#include "app/report/report_content.h"
#include "app/report/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <stdexcept>

namespace app {

namespace {

constexpr qreal titlePoints = 14.0;
constexpr qreal linePoints = 9.0;
constexpr qreal footPoints = 8.0;
const QColor swatchEdge(64, 64, 64);
const QColor footColor(90, 90, 90);

QFont fontOf(qreal points, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: the title and its file name stay searchable.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void paintFoot(QPainter& painter, const QRectF& page, const QString& title, int number, int pages)
{
    painter.setFont(fontOf(footPoints));
    painter.setPen(footColor);
    painter.drawText(page, Qt::AlignBottom | Qt::AlignHCenter,
                     QStringLiteral("%1 \u2014 page %2 of %3").arg(title).arg(number).arg(pages));
}

void paintChartPage(QPainter& painter, const QRectF& body, ReportChart& chart, const ReportContent& content)
{
    painter.setPen(Qt::black);
    painter.setFont(fontOf(linePoints));
    // Metrics are taken for the painter's device, so widths come out in its pixels and not the
    // screen's.
    const QFontMetricsF lineMetrics(painter.font(), painter.device());
    painter.drawText(body, Qt::AlignTop | Qt::AlignRight, content.madeAt);
    const qreal dateWidth = lineMetrics.horizontalAdvance(content.madeAt) + lineMetrics.averageCharWidth() * 4;
    painter.setFont(fontOf(titlePoints, true));
    const QFontMetricsF titleMetrics(painter.font(), painter.device());
    // The title gets what the date and a gap of four average characters leave. The width stops at
    // 0 on a very narrow page, and a title that is too long loses its middle.
    const QRectF titleBox(body.left(), body.top(), std::max<qreal>(body.width() - dateWidth, 0.0),
                          titleMetrics.height());
    painter.drawText(titleBox, Qt::AlignTop | Qt::AlignLeft,
                     titleMetrics.elidedText(content.title, Qt::ElideMiddle, titleBox.width()));

    const QRectF room = body.adjusted(0, titleMetrics.height() * 1.5, 0, 0);
    const QSizeF size = chart.picture.size();
    if (size.isEmpty() || room.isEmpty())
        return;
    // The smaller ratio fits both ways. A 1000 by 800 picture in a room of 2000 by 1200 gives 2
    // and 1.5, so it is drawn 1500 wide with 250 free on each side.
    const qreal scale = std::min(room.width() / size.width(), room.height() / size.height());
    painter.save();
    painter.translate(room.left() + (room.width() - size.width() * scale) / 2.0, room.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), size));
    chart.picture.paintForPaper(painter);
    painter.setPen(QPen(swatchEdge, 1.0));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& swatch : chart.paleSwatches)
        painter.drawRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void paintTextPage(QPainter& painter, const QRectF& body, QTextDocument& document, int index)
{
    const qreal height = document.pageSize().height();
    painter.save();
    // Page `index` begins at index * height in the document, so with a height of 1000 page 2 is
    // moved up by 2000. The clip below is in these moved coordinates and keeps neighbouring pages
    // out.
    painter.translate(body.left(), body.top() - index * height);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, index * height, body.width(), height);
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

void paintReport(QPagedPaintDevice& device, ReportChart& chart, const ReportContent& content,
                 const std::function<void()>& abandon)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("the document could not be started");
    try {
        const QRectF page(0, 0, device.width(), device.height());
        const qreal foot = QFontMetricsF(fontOf(footPoints), &device).height() * 2.0;
        const QRectF body = page.adjusted(0, 0, 0, -foot);

        const std::unique_ptr<QTextDocument> document = reportDocument(content, device, body.size());
        // The foot of page 1 already needs the total: with three text pages it is 4, and the loop
        // numbers them 2, 3 and 4.
        const int pages = 1 + document->pageCount();
        paintChartPage(painter, body, chart, content);
        paintFoot(painter, page, content.title, 1, pages);
        for (int index = 0; index + 1 < pages; ++index) {
            if (!device.newPage())
                throw std::runtime_error("a new page could not be started");
            paintTextPage(painter, body, *document, index);
            paintFoot(painter, page, content.title, index + 2, pages);
        }
    } catch (...) {
        // This runs before the rethrow, since leaving the function destroys the painter, which
        // ends the document.
        if (abandon)
            abandon();
        throw;
    }
    if (!painter.end())
        throw std::runtime_error("the document could not be finished");
}

} // namespace app
