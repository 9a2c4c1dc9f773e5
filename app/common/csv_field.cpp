/*
 * Writes text for spreadsheet cells, putting an apostrophe before any that starts like a formula.
 * The CSV form keeps tabs and line breaks inside its quotes; the tab-separated form has no quotes,
 * so there they become spaces.
 */
#include "app/common/csv_field.h"

namespace app {

namespace {

bool startsAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

QString textNotFormula(const QString& text)
{
    return startsAFormula(text) ? QLatin1Char('\'') + text : text;
}

} // namespace

void appendCsvText(QByteArray& csv, const QString& text)
{
    QByteArray utf8 = textNotFormula(text).toUtf8();
    // Doubled quotes keep the field from ending early: a"b is written as "a""b".
    utf8.replace('"', "\"\"");
    csv += '"';
    csv += utf8;
    csv += '"';
}

QString tabSeparatedCell(const QString& text)
{
    QString cell = textNotFormula(text);
    for (QChar& character : cell) {
        if (character == QLatin1Char('\t') || character == QLatin1Char('\r') || character == QLatin1Char('\n'))
            character = QLatin1Char(' ');
    }
    return cell;
}

} // namespace app
