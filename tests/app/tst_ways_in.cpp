/*
 * Hands files to the main window in each way a user can (the open dialog, a drop, the command
 * line, the reload key) and checks the chart, the legend and the error texts that result. The
 * tests share the window `m_window` and the file folder `m_files`, and count series from an empty
 * chart. Input that starts a load is followed by `waitForLoads`, because the series and errors are
 * complete only after it. Work inside the open dialog has to be queued before the click on the
 * load button, since that click does not return until the dialog closes.
 */
#include "app_test_support.h"

#include "app/common/native_paths.h"
#include "app/files/open_files_dialog.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/plot/series_colors.h"
#include "app/startup/command_line.h"
#include "app/window/ufrmInfo.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using testsupport::dataLines;
using testsupport::ErrorDialogsAnswered;
using testsupport::ErrorDialogSeen;
using testsupport::MeasurementFiles;

namespace {

// Titles come in series index order, so comparing the list checks which files loaded and in what
// order at once.
QStringList titles(const TfrmMain& window)
{
    QStringList result;
    for (int i = 0; i < window.Chart1->SeriesCount(); ++i)
        result << window.Chart1->Series(i)->Title;
    return result;
}

// Same index order as `titles`, so a list taken before a reload can be compared with one taken
// after it, entry by entry.
QList<QColor> colours(const TfrmMain& window)
{
    QList<QColor> result;
    for (int i = 0; i < window.Chart1->SeriesCount(); ++i)
        result << window.Chart1->Series(i)->SeriesColor;
    return result;
}

// The x values are in MHz while the sample files are written in Hz: a file line at 2e6 is expected
// here as 2.0.
std::vector<double> frequencies(const chart::TLineSeries& series)
{
    return series.xs().toVector();
}

// The names the dialog's file list shows, top to bottom.
QStringList listedNames(QFileDialog* dialog)
{
    // The lookup is by the object name Qt gives the list inside its own widget dialog; a native
    // system dialog has no such child. The model covers the whole file system, so rows are counted
    // and read below the view's root index, which is the folder on show.
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

} // namespace

// Qt Test runs a slot once for each row of the slot named the same plus `_data`. QVERIFY and
// QCOMPARE return from the function they stand in, so a failure inside a helper or lambda does not
// by itself stop the test that called it.
class TestWaysIn : public testsupport::WindowTest {
    Q_OBJECT
private:
    // Runs `action` on the open dialog once it shows, then presses "Load s1p".
    void withOpenDialog(const std::function<void(QFileDialog*)>& action)
    {
        // The timer is set before the click because the dialog runs its own event loop inside the
        // click, and that loop is what fires it. `action` is captured by value, so the callback
        // holds its own copy; what the action itself captures by reference stays alive, as the
        // caller is still waiting in this method.
        QTimer::singleShot(0, [this, action] {
            QFileDialog* dialog = m_window->OpenDialog1;
            // A failed check, here or in the action's caller chain, could leave the dialog open
            // and the click below waiting for good. The guard closes it on leaving the callback.
            // If the action already closed the dialog it is no longer visible and nothing happens.
            const auto closeOnFailure = qScopeGuard([dialog] {
                if (dialog && dialog->isVisible())
                    dialog->reject();
            });
            QVERIFY(dialog);
            QTRY_VERIFY(dialog->isVisible());
            action(dialog);
        });
        QTest::mouseClick(m_window->btnLoad, Qt::LeftButton);
        QVERIFY(testsupport::waitForLoads(*m_window));
    }

    // Plays the two events of a drag in their order. A refused enter event ends the sequence, as a
    // drop follows only an accepted one. The events keep a pointer to `data`, which must outlive
    // the call. Loading is not awaited here, so callers that expect files call `waitForLoads`
    // next.
    void dropOnWindow(QMimeData& data, bool expectAccepted)
    {
        const QPoint at = m_window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        QCOMPARE(enter.isAccepted(), expectAccepted);
        if (!expectAccepted)
            return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &drop);
        QVERIFY(drop.isAccepted());
    }

private slots:
    void severalFilesPickedInTheDialogLoadInListedOrder()
    {
        for (const char* name : {"a-dipole.s1p", "b-vertical.s1p", "c-yagi.s1p"})
            m_files->write(name, dataLines({14e6, 14.35e6}));
        // `first.s1p` is loaded before the picks, so it holds series 0 and the first colour, and
        // the picked files start at series 1.
        loadFirstThenShowFolder();

        withOpenDialog([this](QFileDialog* dialog) {
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(view && model);
            // The file system model fills in the background. Until the four names are there, the
            // rows have no reliable position to click on.
            QTRY_COMPARE(listedNames(dialog),
                         QStringList({"a-dipole.s1p", "b-vertical.s1p", "c-yagi.s1p", "first.s1p"}));
            auto rowOf = [&](const char* name) { return view->visualRect(model->index(m_files->path(name))).center(); };
            // Picked last first: the files still load as the dialog lists them.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowOf("c-yagi.s1p"));
            // Ctrl adds to the selection; a plain click would replace `c-yagi.s1p` and leave one
            // file selected instead of two.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowOf("a-dipole.s1p"));
            QCOMPARE(dialog->selectedFiles().size(), 2);
            QTest::keyClick(view, Qt::Key_Return);
        });

        QCOMPARE(titles(*m_window), QStringList({"first.s1p", "a-dipole.s1p", "c-yagi.s1p"}));
        // The colour follows the series index and not the row in the dialog: `b-vertical.s1p` was
        // not picked, so `c-yagi.s1p` gets colour 2, not 3.
        QCOMPARE(colours(*m_window), QList<QColor>({app::seriesColor(0), app::seriesColor(1), app::seriesColor(2)}));
    }

    void aFailingFileShowsTheErrorAndTheNextStillLoads()
    {
        m_files->write("good.s1p", dataLines({7e6, 7.2e6}));
        // The frequency is valid but `0.2x` is not a number, so the file opens and then fails
        // while it is being read. That is a different failure from a file that cannot be opened,
        // and the two leave different results below.
        m_files->write("broken.s1p", "7e6 0.2x 0\r\n");
        loadFirstThenShowFolder();
        // Has to exist before the load begins, so that the error dialogs of this load are answered
        // and their texts collected.
        ErrorDialogsAnswered errors;
        // Typed names, one of a missing file: each still goes to the reader.
        testsupport::answerOpenDialog(QStringLiteral("\"broken.s1p\" \"gone\" \"good.s1p\""));
        QTest::mouseClick(m_window->btnLoad, Qt::LeftButton);
        QVERIFY(testsupport::waitForLoads(*m_window));

        QCOMPARE(errors.texts().size(), 2);
        QVERIFY2(errors.texts().at(0).startsWith("\"0.2x\" is an invalid float"), qPrintable(errors.texts().at(0)));
        // The name was typed as `gone` but is reported as `gone.s1p`: the dialog adds the
        // extension to a name that has none.
        QVERIFY2(errors.texts().at(1).startsWith("Unable to open file \"" + app::shownFileName(m_files->path("gone.s1p")) + "\""),
                 qPrintable(errors.texts().at(1)));
        // The broken file keeps a series under its name while the missing one gets none. That puts
        // `good.s1p` at index 2, where both of its points are expected.
        QCOMPARE(titles(*m_window), QStringList({"first.s1p", "broken.s1p", "good.s1p"}));
        QCOMPARE(m_window->Chart1->Series(2)->Count(), std::size_t(2));
    }

    void firstClickAfterTheDialogReachesItsControl()
    {
        const QString path = m_files->write("vertical-20m.s1p", dataLines({14e6}));
        withOpenDialog([path](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit && edit->completer());
            QApplication::setActiveWindow(dialog);
            edit->setFocus();
            // Typed as a user types a path: the completion list shows under the box.
            QTest::keyClicks(edit, path.chopped(7));
            QTRY_VERIFY(edit->completer()->popup()->isVisible());
            // The full path is set in one go after the completion list has appeared, and Return
            // then accepts the dialog from the box.
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        // A popup that outlives the dialog would take the next mouse click for itself, and the
        // click on the load button below would be lost.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        bool shownAgain = false;
        // Queued before the second click for the same reason as in `withOpenDialog`. If the click
        // reaches the button the dialog is open when this runs; it is noted and then rejected, so
        // that the click can return.
        QTimer::singleShot(0, [&] {
            shownAgain = m_window->OpenDialog1 && m_window->OpenDialog1->isVisible();
            if (m_window->OpenDialog1)
                m_window->OpenDialog1->reject();
        });
        // Through the window, as the window system delivers a click (an open
        // popup takes it there).
        const QPoint onLoad = m_window->btnLoad->mapTo(m_window.get(), m_window->btnLoad->rect().center());
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, onLoad);
        QVERIFY(shownAgain);
    }

    // An absolute path typed, with the dialog started away from any sample
    // folder (as from a menu) or in the files' own folder: each way of taking
    // the completion list's entry opens it.
    void choiceFromTheCompletionListOpensTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inTheFolder");
        // Two starting places times four ways of choosing give eight rows. The words in `how` are
        // matched in the test: both `click` and `click open` take the branch that tests for the
        // prefix `click`.
        for (const bool inTheFolder : {false, true}) {
            const char* start = inTheFolder ? "in the folder" : "elsewhere";
            QTest::addRow("%s: Down, Return", start) << "return" << inTheFolder;
            QTest::addRow("%s: Down, keypad Enter", start) << "enter" << inTheFolder;
            QTest::addRow("%s: click, Return", start) << "click" << inTheFolder;
            QTest::addRow("%s: click, Open", start) << "click open" << inTheFolder;
        }
    }
    void choiceFromTheCompletionListOpensTheFile()
    {
        QFETCH(QString, how);
        QFETCH(bool, inTheFolder);
        const QString path = m_files->write("vertical-20m.s1p", dataLines({14e6}));
        QTemporaryDir elsewhere;
        const QString previousCurrent = QDir::currentPath();
        // Declared after `elsewhere`, so it is destroyed first: the process leaves the temporary
        // folder before that folder is removed. Some systems cannot delete a folder that is still
        // the current one.
        const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(previousCurrent); });
        QDir::setCurrent(elsewhere.path());
        QStringList expected;
        // Loading a file first makes the next dialog open in the test's folder. It also adds a
        // series, which is why the expected titles then begin with `first.s1p`.
        if (inTheFolder) {
            loadFirstThenShowFolder();
            expected << "first.s1p";
        }
        expected << "vertical-20m.s1p";

        withOpenDialog([&](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(edit && edit->completer() && buttons);
            QApplication::setActiveWindow(dialog);
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            // Twelve characters are cut from the sixteen of `vertical-20m.s1p`, so what is typed
            // ends in `vert`. Of the files in the folder that matches one, even when `first.s1p`
            // is there too.
            QTest::keyClicks(edit, path.chopped(QStringLiteral("ical-20m.s1p").size()));
            QAbstractItemView* popup = edit->completer()->popup();
            QTRY_VERIFY(popup->isVisible());
            // The completer's rows also arrive late. Waiting for exactly one makes row 0 the
            // wanted file for the click and for the Down key.
            QTRY_COMPARE(popup->model()->rowCount(), 1);
            if (how.startsWith(QLatin1String("click"))) {
                const QRect entry = popup->visualRect(popup->model()->index(0, 0));
                QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
                // The list must be gone before the next input, or the click or Return meant for
                // the dialog could still go to the popup.
                QTRY_VERIFY(!popup->isVisible());
                QPushButton* open = buttons->button(QDialogButtonBox::Open);
                if (how == QLatin1String("click open")) {
                    // The button's state follows the text in the box, so it may take a moment to
                    // become enabled after the entry is taken; a click on a disabled button does
                    // nothing.
                    QTRY_VERIFY(open->isEnabled());
                    QTest::mouseClick(open, Qt::LeftButton);
                } else {
                    QTest::keyClick(edit, Qt::Key_Return);
                }
                return;
            }
            // Keys go to the popup, which has the keyboard while it is open. Down moves to the
            // first entry and the key after it accepts that entry, with no further press on the
            // dialog itself.
            QTest::keyClick(popup, Qt::Key_Down);
            // The keypad key is a key code of its own in Qt, so code that handles Return alone
            // would miss it.
            if (how == QLatin1String("enter"))
                QTest::keyClick(popup, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(popup, Qt::Key_Return);
        });
        QCOMPARE(titles(*m_window), expected);
    }

    // While a path is typed the dialog selects the folders along it in its
    // own list, and its file model's late updates can bring such a selection
    // back after the box names a file: the user sees only the file, so the
    // file is what opens, and Open stays usable.
    void aSelectionOutsideTheShownFolderNeverDecides_data()
    {
        // `shownFolder` picks which folder is wrongly selected, the listed one or its parent;
        // `selectedFirst` tells whether that happens before or after the file is selected. The
        // order matters because code that looks at the first or the last selected entry would pass
        // one case and fail the other.
        QTest::addColumn<bool>("shownFolder");
        QTest::addColumn<bool>("selectedFirst");
        QTest::newRow("shown folder, selected before the file") << true << true;
        QTest::newRow("shown folder, selected after the file") << true << false;
        QTest::newRow("its parent, selected before the file") << false << true;
    }
    void aSelectionOutsideTheShownFolderNeverDecides()
    {
        QFETCH(bool, shownFolder);
        QFETCH(bool, selectedFirst);
        m_files->write("vertical-20m.s1p", dataLines({14e6}));
        loadFirstThenShowFolder();
        bool openUsable = false;
        withOpenDialog([&](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(edit && edit->completer() && buttons && view && model);
            QApplication::setActiveWindow(dialog);
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            // Typing the folder's path as well makes the dialog walk through the folders, which is
            // what brings about the selections under test.
            QTest::keyClicks(edit, m_files->folder() + QStringLiteral("/ve"));
            QAbstractItemView* popup = edit->completer()->popup();
            QTRY_VERIFY(popup->isVisible());
            QTest::keyClick(popup, Qt::Key_Down);
            // The box holds the bare name although a full path was typed, because the file lies in
            // the folder on show.
            QCOMPARE(edit->text(), QStringLiteral("vertical-20m.s1p"));

            const QModelIndex file = model->index(m_files->path("vertical-20m.s1p"));
            // The view's root is the folder whose content is listed. It is not a row in that list,
            // so a selection of it, or of its parent, cannot be seen.
            const QModelIndex folder = shownFolder ? view->rootIndex() : view->rootIndex().parent();
            QItemSelectionModel* selection = view->selectionModel();
            // `Select` without `Clear` adds to what is selected, so the folder and the file end up
            // selected together.
            const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
            if (selectedFirst) {
                selection->clearSelection();
                selection->select(folder, rows);
                selection->select(file, rows);
            } else {
                selection->select(folder, rows);
            }
            // Read before Return, which closes the dialog, and checked once the dialog is done.
            openUsable = buttons->button(QDialogButtonBox::Open)->isEnabled();
            // `keyClick` delivers to the widget it is given and does not look for an open popup,
            // so the receiver is chosen here. The cast gives both branches of the conditional one
            // pointer type.
            QTest::keyClick(popup->isVisible() ? static_cast<QWidget*>(popup) : edit, Qt::Key_Return);
        });
        QVERIFY(openUsable);
        QCOMPARE(titles(*m_window), QStringList({"first.s1p", "vertical-20m.s1p"}));
    }

    // Each file type the dialog offers lists its files, whatever the case of
    // their extension; "All files" also those without a dot and hidden ones.
    void eachFileTypeListsItsFiles_data()
    {
        // The number of Down presses from the first entry is the index of the type in the box. The
        // expected names are in the order of a case-sensitive sort: `DIPOLE.S1P` comes before
        // `amp.s2p`, and `.s1p` before both.
        QTest::addColumn<int>("downPresses");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("S1P files") << 0 << "S1P files (*.s1p)" << QStringList({"DIPOLE.S1P", "first.s1p"});
        QTest::newRow("Touchstone files")
            << 1 << "Touchstone files (*.s1p *.s2p *.s3p *.s4p *.snp *.ts)"
            << QStringList({"DIPOLE.S1P", "amp.s2p", "first.s1p", "hybrid.s4p", "net.snp", "splitter.s3p", "sweep.ts"});
        QTest::newRow("Analyser and model files")
            << 2 << "Analyser and model files (*.csv *.asd *.out *.nec.out *.cti *.txt)"
            << QStringList({"dipole.nec.out", "lab.cti", "notes.txt", "scan.CSV", "sweep.asd"});
        // All fifteen files are expected: the fourteen the test writes and `first.s1p`. The hidden
        // `.s1p` appears in this list but not under the S1P type, although its name ends in that
        // extension.
        QTest::newRow("All files") << 4 << "All files (*.*)"
                                   << QStringList({".s1p", "DIPOLE.S1P", "amp.s2p", "data", "dipole.nec.out", "first.s1p",
                                                   "hybrid.s4p", "lab.cti", "net.snp", "notes.txt", "scan.CSV",
                                                   "session.vswr", "splitter.s3p", "sweep.asd", "sweep.ts"});
    }
    void eachFileTypeListsItsFiles()
    {
        QFETCH(int, downPresses);
        QFETCH(QString, caption);
        QFETCH(QStringList, listed);
        for (const char* name : {"DIPOLE.S1P", "amp.s2p", "splitter.s3p", "hybrid.s4p", "net.snp", "sweep.ts", "data",
                                 ".s1p", "notes.txt", "session.vswr", "scan.CSV", "dipole.nec.out", "lab.cti",
                                 "sweep.asd"})
            m_files->write(name, dataLines({14e6}));
        loadFirstThenShowFolder();
        // Results are carried out of the dialog and compared afterwards, so that a mismatch ends
        // the test and not just the callback.
        QStringList shown;
        QString chosenCaption;
        withOpenDialog([&](QFileDialog* dialog) {
            QTRY_VERIFY(listedNames(dialog).contains("first.s1p"));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            // Home makes the start the first entry, whichever type the dialog had chosen when it
            // opened.
            QTest::keyClick(types, Qt::Key_Home);
            for (int i = 0; i < downPresses; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            chosenCaption = types->currentText();
            // A new filter reaches the list with a delay. The wait is on the number of names, and
            // the names themselves are compared after sorting, which keeps the check free of the
            // dialog's own sort order.
            QTRY_COMPARE(listedNames(dialog).size(), listed.size());
            shown = listedNames(dialog);
            shown.sort();
            // The dialog is cancelled because this test is about the listing; nothing further is
            // loaded.
            dialog->reject();
        });
        QCOMPARE(chosenCaption, caption);
        QCOMPARE(shown, listed);
    }

    void dropOfTwoFilesAndAFolderLoadsThemInOrder()
    {
        // The names run against the alphabet: `z-first.s1p` is dropped before `a-second.s1p`, so
        // sorting the whole drop would show in the titles.
        const QString first = m_files->write("z-first.s1p", dataLines({3.5e6, 3.8e6}));
        const QString second = m_files->write("a-second.s1p", dataLines({7e6}));
        QDir(m_files->folder()).mkdir("sweeps");
        m_files->write("sweeps/b.s1p", dataLines({14e6}));
        m_files->write("sweeps/a.S1P", dataLines({21e6}));
        m_files->write("sweeps/notes.txt", "not a sweep");
        // One level further down, to show that a dropped folder is not searched into its
        // subfolders: `c.s1p` is absent from the titles below.
        QDir(m_files->folder()).mkpath("sweeps/deeper");
        m_files->write("sweeps/deeper/c.s1p", dataLines({28e6}));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second),
                      QUrl::fromLocalFile(m_files->path("sweeps"))});
        dropOnWindow(data, true);
        QVERIFY(testsupport::waitForLoads(*m_window));

        // Dropped items keep their order and the folder is opened out in its place, with its files
        // sorted by name regardless of case in the extension. `notes.txt` is left out.
        QTRY_COMPARE(titles(*m_window), QStringList({"z-first.s1p", "a-second.s1p", "a.S1P", "b.s1p"}));
        // The range is that of the first file, 3.5 to 3.8 MHz; the later files at 7, 14 and 21 MHz
        // do not widen it.
        QCOMPARE(m_window->FXMin, 3.5);
        QCOMPARE(m_window->FXMax, 3.8);
    }

    // A folder loads what the program reads on its own, whatever the names;
    // what it would have to guess at or ask about is passed over in silence.
    void dropOfAFolderLoadsEveryFileTheProgramKnows()
    {
        QDir(m_files->folder()).mkpath("mixed/deeper");
        m_files->write("mixed/b.s1p", dataLines({14e6}));
        m_files->write("mixed/a.S1P", dataLines({21e6}));
        m_files->write("mixed/amp.s2p", "# MHz S RI R 50\n14.0 0.1 0 0.9 0 0.9 0 0.5 0\n");
        m_files->write("mixed/dipole.csv", "#Frequency(MHz);R;X\r\n14.0,50,0\r\n14.1,55,5\r\n");
        m_files->write("mixed/model.out", "   NUMERICAL ELECTROMAGNETICS CODE (nec2c)\n"
                                          "   FREQUENCY : 1.4000E+01 MHz\n   ANTENNA INPUT PARAMETERS\n"
                                          "  TAG SEG VRE VIM IRE IIM ZRE ZIM\n    1 6 1 0 1 0 7.0E+01 -3.1E+01\n");
        // The extension is not among those in the dialog's type captions, yet the file is expected
        // to load: its content, which begins with the CITIFILE keyword, decides.
        m_files->write("mixed/lab.data", "CITIFILE A.01.00\nVAR FREQ MAG 1\nDATA S[1,1] RI\nVAR_LIST_BEGIN\n1.4E7\n"
                                         "VAR_LIST_END\nBEGIN\n0.1,0\nEND\n");
        m_files->write("mixed/notes.txt", "not a sweep");
        m_files->write("mixed/README.md", "# Notes\n- the 20 m dipole\n");
        // The reverse case, together with `build.out` below: the extension is a known one but the
        // content is not a recognised measurement, so the file is skipped.
        m_files->write("mixed/columns.csv", "a;b\n1;2\n");
        m_files->write("mixed/settings.json", "{\"colour\": \"red\"}\n");
        m_files->write("mixed/build.out", "compiled in 3 s\n");
        m_files->write("mixed/deeper/c.s1p", dataLines({28e6}));
#ifndef Q_OS_WIN
        // Looked at, it would wait for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(m_files->path("mixed/pipe.csv")).constData(), 0600), 0);
#endif

        ErrorDialogsAnswered errors;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_files->path("mixed"))});
        dropOnWindow(data, true);
        QVERIFY(testsupport::waitForLoads(*m_window));

        QTRY_COMPARE(titles(*m_window),
                     QStringList({"a.S1P", "amp.s2p", "b.s1p", "dipole.csv", "lab.data", "model.out"}));
        // Skipped files must not raise an error dialog either, unlike a file that was named
        // outright and fails.
        QVERIFY2(errors.texts().isEmpty(), qPrintable(errors.texts().join('\n')));
    }

    void dropOfAnythingElseIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("text") << "14e6 0.2 -0.1" << QList<QUrl>();
        QTest::newRow("web address") << QString() << QList<QUrl>{QUrl("https://example.org/a.s1p")};
        // One remote address is enough to refuse the whole drop; the local file beside it is not
        // loaded on its own.
        QTest::newRow("local file with a web address")
            << QString() << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.s1p"), QUrl("ftp://example.org/b.s1p")};
    }
    void dropOfAnythingElseIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(QList<QUrl>, urls);
        QMimeData data;
        // Each format is set only when the row has it, so the data offers the window text or
        // addresses but not an empty version of the other.
        if (!text.isEmpty())
            data.setText(text);
        if (!urls.isEmpty())
            data.setUrls(urls);
        ErrorDialogsAnswered errors;
        dropOnWindow(data, false);
        // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
        // late error or load time to show before the checks.
        QTest::qWait(50);
        QVERIFY(errors.texts().isEmpty());
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
    }

    void commandLineLoadsItsFilesInOrder()
    {
        // The space and the letter outside ASCII check that a name passes through argument parsing
        // and loading in one piece.
        const QString spaced = m_files->write("my dipole ø.s1p", dataLines({3.6e6, 3.7e6}));
        const QString plain = m_files->write("vertical.s1p", dataLines({14e6}));
        // Only the path is made and no file is written. It sits between two good ones to show that
        // loading goes on after it.
        const QString missing = m_files->path("gone.s1p");
        const app::CommandLine commandLine = app::parseCommandLine({spaced, missing, plain});
        QCOMPARE(int(commandLine.action), int(app::CommandLine::Action::OpenWindow));

        ErrorDialogsAnswered errors;
        m_window->loadFiles(commandLine.files);
        QVERIFY(testsupport::waitForLoads(*m_window));

        QCOMPARE(titles(*m_window), QStringList({"my dipole ø.s1p", "vertical.s1p"}));
        QCOMPARE(errors.texts().size(), 1);
        QVERIFY(errors.texts().constFirst().startsWith("Unable to open file \"" + app::shownFileName(missing) + "\""));
        QCOMPARE(m_window->FXMin, 3.6);
    }

    // Files opened from the command line (started outside their folder,
    // named relative to it) or dropped: the next open dialog starts in the
    // folder of the last that loaded.
    void openDialogStartsWhereFilesCameFromEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("drop") << "drop";
    }
    void openDialogStartsWhereFilesCameFromEveryWay()
    {
        QFETCH(QString, way);
        // `start` and `antennas` lie side by side, so `../antennas/dipole.s1p` resolves only
        // against the current folder set below. A dialog that opened in the current folder would
        // show `start` and fail the check.
        QDir(m_files->folder()).mkpath("start");
        QDir(m_files->folder()).mkpath("antennas");
        m_files->write("antennas/dipole.s1p", dataLines({7e6, 7.2e6}));
        m_files->write("antennas/vertical.s1p", dataLines({14e6}));
        const QString previousCurrent = QDir::currentPath();
        const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(previousCurrent); });
        QDir::setCurrent(m_files->path("start"));
        if (way == "command line") {
            m_window->loadFiles(app::parseCommandLine({"../antennas/dipole.s1p", "../antennas/vertical.s1p"}).files);
            QVERIFY(testsupport::waitForLoads(*m_window));
        } else {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(m_files->path("antennas/dipole.s1p")),
                          QUrl::fromLocalFile(m_files->path("antennas/vertical.s1p"))});
            dropOnWindow(data, true);
            QVERIFY(testsupport::waitForLoads(*m_window));
        }
        // A drop hands its files on at the next turn of the event loop.
        QTRY_COMPARE(m_window->Chart1->SeriesCount(), 2);

        QString folder;
        QString nameBox;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = m_window->OpenDialog1;
            QVERIFY(dialog);
            // The canonical form resolves symbolic links on both sides of the later comparison, as
            // a temporary folder may be reached through one.
            folder = QDir(dialog->directory()).canonicalPath();
            nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        QTest::mouseClick(m_window->btnLoad, Qt::LeftButton);
        QCOMPARE(folder, QDir(m_files->path("antennas")).canonicalPath());
        // The box may hold a bare name or a full path; taking the file name from it accepts both.
        // The name expected is that of the last file loaded, not the first.
        QCOMPARE(QFileInfo(nameBox).fileName(), QStringLiteral("vertical.s1p"));
    }

#ifndef Q_OS_WIN
    // Names that are no UTF-8, as a file manager or a shell hands them over:
    // Qt alone turns their odd bytes into U+FFFD and finds no such file.
    void namesThatAreNoUtf8LoadAndShowEscaped()
    {
        const QByteArray folder = QFile::encodeName(m_files->folder());
        // A hexadecimal escape in C++ runs on for as long as hexadecimal digits follow. Here `n`,
        // and in the names below `.` and `l`, end it; a letter from a to f in that place would
        // change the byte.
        const QByteArray named = folder + "/bad\xFF\xFEname.s1p";
        const QByteArray dropped = folder + "/dropped\xE5.s1p";
        QDir(m_files->folder()).mkdir("sweeps");
        const QByteArray inFolder = folder + "/sweeps/m\xE5ling.s1p";
        for (const QByteArray& name : {named, dropped, inFolder}) {
            // Written through the C library because it takes the name as raw bytes, with no
            // conversion to text on the way.
            std::FILE* stream = std::fopen(name.constData(), "wb");
            QVERIFY(stream);
            const QByteArray content = dataLines({14e6, 14.1e6});
            std::fwrite(content.constData(), 1, std::size_t(content.size()), stream);
            std::fclose(stream);
        }

        ErrorDialogsAnswered errors;
        // The first element stands for the program's name, as in `main`; one file follows it,
        // hence the count of 2. The casts only fit constant text to the type of `argv`.
        char* argv[] = {const_cast<char*>("vswr-compare"), const_cast<char*>(named.constData())};
        m_window->loadFiles(app::parseCommandLine(app::programArguments(2, argv)).files);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QMimeData data;
        // Percent-encoding carries the odd byte through as `%E5`, and building the address from
        // its encoded form avoids a detour through text. The slash is excluded from encoding so
        // that the path keeps its parts.
        data.setUrls({QUrl::fromEncoded("file://" + dropped.toPercentEncoding("/")),
                      QUrl::fromEncoded("file://" + folder.toPercentEncoding("/") + "/sweeps")});
        dropOnWindow(data, true);
        QVERIFY(testsupport::waitForLoads(*m_window));

        QTRY_COMPARE(m_window->Chart1->SeriesCount(), 3);
        QVERIFY2(errors.texts().isEmpty(), qPrintable(errors.texts().join('\n')));
        QStringList labels;
        for (int i = 0; i < m_window->legend()->count(); ++i)
            labels << m_window->legend()->entry(i)->name();
        // Each odd byte is shown as a visible escape of four characters, and the legend drops the
        // extension.
        QCOMPARE(labels, QStringList({"bad\\xFF\\xFEname", "dropped\\xE5", "m\\xE5ling"}));
        // The escape is for display; the stored path must still turn back into the exact bytes of
        // the file's name, or a reload could not find it.
        QCOMPARE(app::fileNameForSystem(m_window->legend()->entry(0)->filePath()), named);
    }
#endif

    // Forty quick presses while the window is busy are one reload, not
    // forty: each would show the same error again.
    void reloadPressesAreMerged()
    {
        const QString file = m_files->write("sweep.s1p", dataLines({7e6, 7.1e6}));
        m_window->loadFiles({file});
        QVERIFY(testsupport::waitForLoads(*m_window));
        // The second line is made unreadable so that each reload leaves one countable error.
        // Successful reloads would leave nothing to count.
        m_files->write("sweep.s1p", dataLines({7e6}) + "7.1e6 0.2x 0\r\n");
        ErrorDialogsAnswered errors;
        QApplication::setActiveWindow(m_window.get());
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QTRY_COMPARE(errors.texts().size(), 1);
        // The first error alone does not prove that the presses were merged. The extra 100 ms lets
        // a second reload report itself before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(errors.texts().size(), 1);
        QVERIFY(errors.texts().constFirst().startsWith("\"0.2x\" is an invalid float (line 2 of sweep.s1p)"));
    }

    void reloadReadsChangedFilesInPlace_data()
    {
        // An empty value means that the second file is deleted, not that it is written empty.
        QTest::addColumn<QByteArray>("secondAfter");
        QTest::addColumn<bool>("secondFails");
        QTest::newRow("every file reads") << dataLines({7e6, 7.1e6, 7.2e6}) << false;
        QTest::newRow("a file gone") << QByteArray() << true;
        QTest::newRow("a broken line") << dataLines({7e6}) + "7.1e6 0.2x 0\r\n" << true;
    }
    void reloadReadsChangedFilesInPlace()
    {
        QFETCH(QByteArray, secondAfter);
        QFETCH(bool, secondFails);
        const QString first = m_files->write("first.s1p", dataLines({3e6, 4e6}));
        const QString second = m_files->write("second.s1p", dataLines({7e6, 7.3e6}));
        const QString third = m_files->write("third.s1p", dataLines({14e6}));
        m_window->loadFiles({first, second, third});
        QVERIFY(testsupport::waitForLoads(*m_window));
        const QList<QColor> coloursBefore = colours(*m_window);
        // The address is kept to show later that the reload refills the same series object and
        // does not put a new one in its place.
        const chart::TLineSeries* secondSeries = m_window->Chart1->Series(1);

        m_files->write("first.s1p", dataLines({2e6, 2.5e6, 5e6}));
        if (secondAfter.isEmpty())
            QVERIFY(QFile::remove(second));
        else
            m_files->write("second.s1p", secondAfter);
        // Puts the axis in a state that fails the checks at the end, with other limits and both
        // flags off, so that passing them shows the reload set the range again.
        m_window->Chart1->setBottomRange({0.0, 1.0, false, false});

        ErrorDialogsAnswered errors;
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));

        QTRY_COMPARE(frequencies(*m_window->Chart1->Series(0)), std::vector<double>({2.0, 2.5, 5.0}));
        QCOMPARE(errors.texts().size(), secondFails ? 1 : 0);
        QCOMPARE(titles(*m_window), QStringList({"first.s1p", "second.s1p", "third.s1p"}));
        QCOMPARE(colours(*m_window), coloursBefore);
        QCOMPARE(m_window->Chart1->Series(1), secondSeries);
        QCOMPARE(frequencies(*m_window->Chart1->Series(0)), std::vector<double>({2.0, 2.5, 5.0}));
        // A failed reload leaves the old points whole. With the broken line the new file's first
        // point could be read, yet the series stays at 7.0 and 7.3 and is not cut to that one
        // point.
        QCOMPARE(frequencies(*m_window->Chart1->Series(1)),
                 secondFails ? std::vector<double>({7.0, 7.3}) : std::vector<double>({7.0, 7.1, 7.2}));
        QVERIFY(m_window->FPlotted);
        // The new range is again that of the first file, 2 to 5 MHz, although the others reach 7
        // MHz and above.
        QCOMPARE(m_window->FXMin, 2.0);
        QCOMPARE(m_window->FXMax, 5.0);
        const chart::AxisRange bottom = m_window->Chart1->bottomRange();
        QVERIFY(bottom.UseMin && bottom.UseMax);
        QCOMPARE(bottom.Min, 2.0);
        QCOMPARE(bottom.Max, 5.0);
    }

    void shortcutsWorkAndShowInTheTooltips_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("load") << "btnLoad" << QKeySequence(QKeySequence::Open);
        QTest::newRow("clear") << "Button2" << QKeySequence(Qt::CTRL | Qt::Key_L);
        QTest::newRow("info") << "btnInfo" << QKeySequence(QKeySequence::HelpContents);
        // A platform may define no standard key for quitting, in which case the list is empty and
        // Ctrl+Q is expected.
        const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
        QTest::newRow("exit") << "Button1" << (quit.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quit.first());
    }
    void shortcutsWorkAndShowInTheTooltips()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        auto* pushButton = m_window->findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        // The tooltip must end with the keys in the platform's own notation, in brackets, so the
        // text differs between systems.
        QVERIFY2(pushButton->toolTip().endsWith("(" + keys.toString(QKeySequence::NativeText) + ")"),
                 qPrintable(pushButton->toolTip()));

        // The shortcut is expected to act through the button: one key sequence has to give exactly
        // one `clicked` signal.
        QSignalSpy clicked(pushButton, &QPushButton::clicked);
        // Whatever the command opens is closed again at once.
        QTimer closer;
        // A modal dialog would hold up the key press below until it closes. The timer repeats
        // because the dialog appears at an unknown moment, and it keeps firing inside the dialog's
        // own event loop.
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start();
        // Qt matches shortcuts against the active window, so without this the keys might trigger
        // nothing.
        QApplication::setActiveWindow(m_window.get());
        QTest::keySequence(m_window.get(), keys);
        QCOMPARE(clicked.count(), 1);
    }

private:
    // Loads a file through the dialog, so that the next dialog opens in the
    // test's folder.
    void loadFirstThenShowFolder()
    {
        // Leaves `first.s1p` as series 0, which is why callers expect that title ahead of their
        // own files.
        testsupport::loadThroughDialog(*m_window, m_files->write("first.s1p", dataLines({1.8e6, 30e6})));
    }
};

// Supplies `main` with a QApplication, which widgets need. The include after it brings in the
// meta-object code for the class; it is needed because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestWaysIn)
#include "tst_ways_in.moc"
