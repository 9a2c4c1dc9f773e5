#include "app/common/error_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

// Enough for any message of the program; only an opening error quoting a
// very long path comes near. Both ends stay: the file name is at the end.
constexpr qsizetype shownEndCharacters = 300;
constexpr int shownEndLines = 5;

qsizetype headEnd(const QString& text)
{
    qsizetype end = std::min(text.size(), shownEndCharacters);
    int breaks = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] == QLatin1Char('\n') && ++breaks == shownEndLines)
            return i;
    }
    if (end < text.size() && text[end].isLowSurrogate())
        --end;
    return end;
}

qsizetype tailBegin(const QString& text)
{
    qsizetype begin = std::max<qsizetype>(0, text.size() - shownEndCharacters);
    int breaks = 0;
    for (qsizetype i = text.size() - 1; i >= begin; --i) {
        if (text[i] == QLatin1Char('\n') && ++breaks == shownEndLines)
            return i + 1;
    }
    if (begin > 0 && text[begin].isLowSurrogate())
        ++begin;
    return begin;
}

// A message too long for the dialog to stay on the screen loses its middle.
QString shownMessage(const QString& message)
{
    const qsizetype head = headEnd(message);
    const qsizetype tail = tailBegin(message);
    if (head >= tail)
        return message;
    return message.left(head) + QChar(0x2026) + message.mid(tail);
}

} // namespace

QString errorDialogText(const QString& message)
{
    QString text = shownMessage(message);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
}

QString errorDialogTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void showErrorDialog(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, errorDialogTitle(), errorDialogText(message), QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("errorDialog"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    if (box.clickedButton() == abort)
        std::_Exit(0);
}

void showWarning(QWidget* parent, const QString& message)
{
    QString text = shownMessage(message);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Warning, errorDialogTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("warningDialog"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace app
