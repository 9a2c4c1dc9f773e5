#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace app {

// One cell of a readings table: text, or a number shown with a fixed count
// of decimals (beyond 1e15 in the fewest digits that read back, in
// scientific notation) and kept whole for CSV; a number that is not there
// shows "-", or why it is not there, and leaves its CSV cell empty.
struct TableCell {
    static TableCell text(const QString& text, bool emphasised = false);
    static TableCell number(std::optional<double> value, int decimals, bool emphasised = false);
    // A number that is not there for a reason the table names.
    static TableCell missing(const QString& why, bool emphasised = false);

    // As the table shows it and Copy puts it, with `decimalSeparator`.
    QString shown(char decimalSeparator) const;

    // A text cell's text; for a number, why it is missing.
    QString label;
    std::optional<double> value;
    int decimals = 0;
    bool isNumber = false;
    // The best curve's cells, drawn bold.
    bool emphasised = false;
};

struct TableContent {
    QStringList headers;
    std::vector<std::vector<TableCell>> rows;
};

// Tab-separated lines as the table shows them, headers first: what Copy
// gives a spreadsheet or an editor. Text is guarded as in the CSV files, so
// that a label pasted into a spreadsheet never runs as a formula.
QString tabSeparatedText(const TableContent& content, char decimalSeparator);

// As the curves' CSV files are written: UTF-8 with a byte-order mark, CR LF
// line ends, text quoted, numbers with a decimal point and every digit that
// reads back to the same double, the cell empty where there is none.
QByteArray csvText(const TableContent& content);

} // namespace app
