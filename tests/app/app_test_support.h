#pragma once

#include "app/curves/shown_points.h"
#include "app/window/ufrmInfo.h"
#include "app/window/ufrmMain.h"

#include <QApplication>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QPoint;
class QWidget;

namespace testsupport {

// The values of the lines a curve shows of `sweep` as `quantity` (the X
// line's too, for R and X), as plain values: what its chart lines must hold.
struct ShownLines {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> secondXs;
    std::vector<double> secondYs;
    std::vector<std::size_t> breaks;
};
ShownLines shownLines(const touchstone::Sweep& sweep, app::Quantity quantity = app::Quantity::Vswr,
                      app::LeftOutPoints leftOut = app::LeftOutPoints::Joined);

// The settings file of the test process, in a fresh folder of its own (set
// for every test program that links this support, before its tests run).
QString ownSettingsFile();

// Measurement files written for one test into a folder of their own.
class MeasurementFiles {
public:
    MeasurementFiles();
    QString write(const QString& name, const QByteArray& content);
    QString path(const QString& name) const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A window test: before each test function the user's settings go to a
// fresh file of the test's own (none there yet), the main window at 96 dpi,
// with its information window and the "C" number format, is shown and
// active, and files get a fresh folder; after it, all of them are gone.
class WindowTest : public QObject {
    Q_OBJECT
public:
protected:
    // Closes the window and starts it again as at the next start of the
    // program: with the settings the last one left.
    void restartWindow();
    QString settingsFile() const;

    std::unique_ptr<TfrmMain> m_window;
    std::unique_ptr<TfrmInfo> m_info;
    std::unique_ptr<MeasurementFiles> m_files;
    std::unique_ptr<QTemporaryDir> m_settingsFolder;

private slots:
    void init();
    void cleanup();

private:
    void openWindow();
};

// The dialog the user answers now: the modal one, else a message box that
// leaves its window usable (a load's error, say); null for none.
QWidget* dialogToAnswer();

// Runs `action` on the modal dialog called `objectName` once it shows.
void whenDialogShows(const QString& objectName, std::function<void(QDialog*)> action);
// Runs `action` on the first modal widget of type T that shows up.
template <typename T, typename Action>
void whenModalShows(Action action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto* modal = qobject_cast<T*>(dialogToAnswer())) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// "freq re im" lines for points at the given frequencies in hertz, all with
// S11 = 0.2 - 0.1j.
QByteArray dataLines(std::initializer_list<double> hertz);

// Enters `path` as the open dialog's file name once it shows, then presses Open.
void answerOpenDialog(const QString& path);
// Cancels the open dialog once it shows.
void cancelOpenDialog();
// Once the open dialog shows, records the folder it shows and cancels it.
void recordOpenDialogFolder(QString& folder);

// Once a text input dialog shows, records its text, replaces it with `text`
// and presses OK.
void answerTextDialog(QString& seenText, const QString& text);

struct SaveDialogSeen {
    bool shown = false;
    QString title;
    QString offeredName; // the file name filled in when the dialog shows
    QString folder;      // the folder it shows
    QStringList filters;
};
// Waits for a save dialog, records what it shows, picks `filter` as a user
// does (through the filter box), enters `name` and presses Save.
void answerSaveDialog(SaveDialogSeen& seen, const QString& name, const QString& filter);

struct ErrorDialogSeen {
    bool shown = false;
    QString title;
    QString text;
    QString buttons;
    QString defaultButton;
    // Qt lets a message box on a small screen take the screen's whole width
    // without its frame, so the size is the dialog's own.
    QSize size;
    QSize screenSize; // available on the dialog's screen
};
// Waits for the error dialog, records what it shows and answers it with
// `key` (Return for the default button, Escape).
void answerErrorDialog(ErrorDialogSeen& seen, Qt::Key key);

// Answers each error dialog in turn with OK and records its text, as long
// as it lives.
class ErrorDialogsAnswered {
public:
    ErrorDialogsAnswered();
    const QStringList& texts() const { return m_texts; }
    // The texts recorded since the last call.
    QStringList take();

private:
    QTimer m_timer;
    QStringList m_texts;
};

// Once the next popup menu shows, records its actions' texts and clicks the
// one called `choice`.
void chooseFromMenu(const QString& choice, QStringList& seen);

// Once the next popup menu shows, walks `path` through its submenus by
// clicks, as a user does, and clicks the last; texts are matched without
// their mnemonic marks. Records the texts of every menu passed.
void chooseFromMenu(const QStringList& path, QStringList& seen);

// Right-clicks `widget` through its window, as the platform delivers it, so
// that the context menu event follows the press, and chooses `choice` from
// the menu that opens.
void rightClickAndChoose(QWidget* widget, const QString& choice, QStringList& seen);
void rightClickAndChoose(QWidget* widget, const QStringList& path, QStringList& seen);

// Moves the pointer over `widget` to `position` with no button held.
// (QTest::mouseMove only moves the cursor then, which sends nothing when the
// cursor is already there.)
void hoverTo(QWidget* widget, const QPoint& position);

// Presses "Load s1p", picks `path` in the real open dialog and waits for the
// load to end.
void loadThroughDialog(TfrmMain& window, const QString& path);

// Handles events until every load the window was asked for has ended, its
// error dialogs answered; false if that takes far too long. Loads run off
// the window's thread, so a test waits for them before it looks.
[[nodiscard]] bool waitForLoads(TfrmMain& window);

} // namespace testsupport
