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

} // namespace

void appendCsvText(QByteArray& csv, const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace('"', "\"\"");
    csv += '"';
    if (startsAFormula(text))
        csv += '\'';
    csv += utf8;
    csv += '"';
}

} // namespace app
