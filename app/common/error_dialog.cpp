/*
 * Builds message boxes whose text is cut to fit the screen, and waits for the answer in one of two
 * ways. The modal functions use exec(); those named BesideWindow show a non-modal box and run a
 * local event loop, so the caller is held up while the rest of the window goes on handling events.
 * Both error dialogs share ErrorBox, which keeps the button pointers needed to read the answer.
 */
#include "app/common/error_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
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

// Index just past the part kept from the start: at most 300 characters, or up to but not including
// the fifth line break if that comes first.
qsizetype headEnd(const QString& text)
{
    qsizetype end = std::min(text.size(), shownEndCharacters);
    int breaks = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] == QLatin1Char('\n') && ++breaks == shownEndLines)
            return i;
    }
    // A cut here would fall between the two halves of a surrogate pair, so it moves back and the
    // whole character is left out.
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
    // The two ends touch or overlap, so they cover the message: with 500 characters on one line
    // head is 300 and tail is 200, and joining them would repeat text.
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

namespace {

struct ErrorBox {
    ErrorBox(QWidget* parent, const QString& message)
        : box(QMessageBox::Critical, errorDialogTitle(), errorDialogText(message), QMessageBox::NoButton, parent)
    {
        box.setObjectName(QStringLiteral("errorDialog"));
        box.setTextFormat(Qt::PlainText);
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        abort = box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        // Without this the box would take Abort, its only button with the reject role, as the
        // answer to Escape, and closing it would end the program.
        box.setEscapeButton(ok);
    }
    void actOnAnswer() const
    {
        // _Exit runs no destructors and no exit handlers, so nothing after this point gets a
        // chance to save or clean up.
        if (box.clickedButton() == abort)
            std::_Exit(0);
    }

    QMessageBox box;
    QPushButton* ok;
    QPushButton* abort;
};

// Shows `box` without blocking its window and waits for its answer; false
// when the program ends first (Exit ends every waiting loop).
bool waitBesideWindow(QMessageBox& box)
{
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    bool answered = false;
    // With the loop as its context the connection ends with the loop, so the lambda cannot reach
    // these locals later, although the box outlives this function.
    QObject::connect(&box, &QDialog::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    box.show();
    loop.exec();
    return answered;
}

} // namespace

void showErrorDialog(QWidget* parent, const QString& message)
{
    ErrorBox error(parent, message);
    error.box.exec();
    error.actOnAnswer();
}

void showErrorDialogBesideWindow(QWidget* parent, const QString& message)
{
    ErrorBox error(parent, message);
    if (waitBesideWindow(error.box))
        error.actOnAnswer();
}

bool askBesideWindow(QWidget* parent, const QString& name, const QString& question)
{
    QMessageBox box(QMessageBox::Question, errorDialogTitle(), question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // False stands for No and also for a program that is ending, so the caller cannot tell the two
    // apart.
    return waitBesideWindow(box) && box.clickedButton() == box.button(QMessageBox::Yes);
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
