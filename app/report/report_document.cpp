#include "app/report/report_document.h"

#include "app/report/report_content.h"
#include "chart/curve_outline.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>
#include <vector>

namespace app {

namespace {

constexpr qreal bodyPoints = 9.0;
constexpr qreal tablePoints = 8.0;
constexpr qreal headingPoints = 13.0;
constexpr qreal curveNamePoints = 10.5;
// Text this short never wraps in a table: a band's or a marker's name.
constexpr qsizetype shortText = 16;
const QColor ruleColor(150, 150, 150);
const QColor headerBackground(230, 230, 230);
const QColor outlineColor(64, 64, 64);

QTextCharFormat textFormat(qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// What a page break must not cut: a curve's block whole, or a heading with
// the first lines under it.
struct Keep {
    QTextFrame* frame = nullptr;
    int headingAt = -1;
};

int addHeading(QTextCursor& cursor, const QString& text)
{
    QTextBlockFormat block;
    block.setTopMargin(14);
    block.setBottomMargin(6);
    cursor.insertBlock(block, textFormat(headingPoints, true));
    cursor.insertText(text);
    return cursor.block().position();
}

// Moves each kept part that a page break would cut to the next page, when
// it fits on one; laid out again after each move, in the document's order.
void keepTogether(QTextDocument& document, const std::vector<Keep>& keeps)
{
    const qreal page = document.pageSize().height();
    // A heading keeps about five lines of what follows it.
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const qreal underHeading = 5.0 * QFontMetricsF(document.defaultFont(), layout->paintDevice()).height();
    for (const Keep& keep : keeps) {
        QRectF part;
        QTextBlock heading;
        if (keep.frame) {
            part = layout->frameBoundingRect(keep.frame);
        } else {
            heading = document.findBlock(keep.headingAt);
            part = layout->blockBoundingRect(heading).adjusted(0, 0, 0, underHeading);
        }
        const bool cut = std::floor(part.top() / page) != std::floor((part.bottom() - 1.0) / page);
        if (!cut || part.height() > page)
            continue;
        if (keep.frame) {
            QTextFrameFormat format = keep.frame->frameFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            keep.frame->setFrameFormat(format);
        } else {
            QTextCursor at(heading);
            QTextBlockFormat format = at.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            at.setBlockFormat(format);
        }
    }
}

void addParagraph(QTextCursor& cursor, const QString& text)
{
    cursor.insertBlock(QTextBlockFormat(), textFormat(bodyPoints));
    cursor.insertText(text);
}

// Each line its own paragraph of the cell at the cursor. A cell that must
// not wrap keeps its row to one line, which a page break cannot cut.
void fillCell(QTextCursor cursor, const QStringList& lines, const QTextCharFormat& format,
              Qt::Alignment alignment = Qt::AlignLeft, bool wraps = true)
{
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment);
    block.setNonBreakableLines(!wraps);
    cursor.setBlockFormat(block);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block);
        cursor.insertText(lines[i], format);
    }
}

// Its header row comes again at the top of every page the table runs onto.
QTextTableFormat gridFormat()
{
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(ruleColor);
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return format;
}

void fillHeader(QTextTable& table, int column, const QString& text)
{
    QTextTableCell cell = table.cellAt(0, column);
    QTextTableCellFormat format;
    format.setBackground(headerBackground);
    cell.setFormat(format);
    fillCell(cell.firstCursorPosition(), {text}, textFormat(tablePoints, true));
}

void addTable(QTextCursor& cursor, const TableContent& content, char decimalSeparator)
{
    const int columns = static_cast<int>(content.headers.size());
    QTextTable* table = cursor.insertTable(static_cast<int>(content.rows.size()) + 1, columns, gridFormat());
    for (int column = 0; column < columns; ++column)
        fillHeader(*table, column, content.headers[column]);
    for (std::size_t row = 0; row < content.rows.size(); ++row) {
        const std::vector<TableCell>& cells = content.rows[row];
        for (int column = 0; column < columns && std::size_t(column) < cells.size(); ++column) {
            const TableCell& cell = cells[std::size_t(column)];
            const QString text = cell.shown(decimalSeparator);
            fillCell(table->cellAt(int(row) + 1, column).firstCursorPosition(), {text},
                     textFormat(tablePoints, cell.emphasised), cell.isNumber ? Qt::AlignRight : Qt::AlignLeft,
                     !cell.isNumber && text.size() > shortText);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

QTextFrame* addCurve(QTextCursor& cursor, const ReportCurve& curve)
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setTopMargin(10);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 90), QTextLength(QTextLength::PercentageLength, 40),
         QTextLength(QTextLength::FixedLength, 90), QTextLength(QTextLength::VariableLength, 0)});
    struct Row {
        QString caption;
        QStringList lines;
    };
    std::vector<Row> rows;
    if (curve.madeOf.isEmpty())
        rows = {{QStringLiteral("File"), {curve.fileName}}, {QStringLiteral("Folder"), {curve.folder}}};
    else
        rows = {{QStringLiteral("Made of"), {curve.madeOf}}};
    if (!curve.comments.isEmpty()) {
        QStringList comments;
        for (const QString& comment : curve.comments)
            comments << QStringLiteral("! ") + comment;
        rows.push_back({QStringLiteral("Comments"), comments});
    }
    rows.push_back({QStringLiteral("Points"), {curve.points}});
    rows.push_back({QStringLiteral("Feedline"), {curve.feedline}});

    const int facts = int(rows.size());
    QTextTable* table = cursor.insertTable(facts + 1, 4, format);
    // The swatch, as in the legend; a pale one edged so that it shows on paper.
    QTextTableCellFormat swatch;
    swatch.setBackground(curve.color);
    if (chart::needsOutline(curve.color, Qt::white)) {
        swatch.setBorder(0.75);
        swatch.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        swatch.setBorderBrush(outlineColor);
    }
    table->cellAt(0, 0).setFormat(swatch);
    table->mergeCells(0, 1, 1, 3);
    const QString name = curve.hidden ? curve.name + QStringLiteral("  (hidden on the chart)") : curve.name;
    fillCell(table->cellAt(0, 1).firstCursorPosition(), {name}, textFormat(curveNamePoints, true));
    for (int i = 0; i < facts; ++i) {
        fillCell(table->cellAt(i + 1, 0).firstCursorPosition(), {rows[std::size_t(i)].caption},
                 textFormat(bodyPoints, true));
        fillCell(table->cellAt(i + 1, 1).firstCursorPosition(), rows[std::size_t(i)].lines, textFormat(bodyPoints));
    }
    // The key figures beside the facts of the file.
    table->mergeCells(1, 2, facts, 1);
    table->mergeCells(1, 3, facts, 1);
    fillCell(table->cellAt(1, 2).firstCursorPosition(), {QStringLiteral("Key figures")}, textFormat(bodyPoints, true));
    fillCell(table->cellAt(1, 3).firstCursorPosition(), curve.figures, textFormat(bodyPoints));
    cursor.movePosition(QTextCursor::End);
    return table;
}

} // namespace

std::unique_ptr<QTextDocument> reportDocument(const ReportContent& content, QPaintDevice& device,
                                              const QSizeF& pageSize)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUseDesignMetrics(true);
    document->setDocumentMargin(0);
    QFont font = QApplication::font();
    font.setPointSizeF(bodyPoints);
    // A ligature would turn "fi" of a file name into one sign that a search
    // of the document does not find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);

    QTextCursor cursor(document.get());
    // Laid out once, when whole: a layout after every edit takes seconds.
    cursor.beginEditBlock();
    cursor.setCharFormat(textFormat(headingPoints, true));
    cursor.insertText(QStringLiteral("Curves"));
    for (const QString& line : content.shownAs)
        addParagraph(cursor, line);
    std::vector<Keep> keeps;
    for (const ReportCurve& curve : content.curves)
        keeps.push_back({addCurve(cursor, curve), -1});

    if (!content.markers.rows.empty()) {
        keeps.push_back({nullptr, addHeading(cursor, QStringLiteral("Markers"))});
        cursor.insertBlock();
        addTable(cursor, content.markers, content.decimalSeparator);
    }
    if (!content.bands.rows.empty()) {
        keeps.push_back({nullptr, addHeading(cursor, QStringLiteral("Bands"))});
        addParagraph(cursor, content.bandsCaption);
        cursor.insertBlock();
        addTable(cursor, content.bands, content.decimalSeparator);
    }
    cursor.endEditBlock();
    document->documentLayout()->setPaintDevice(&device);
    document->setPageSize(pageSize);
    keepTogether(*document, keeps);
    return document;
}

} // namespace app
