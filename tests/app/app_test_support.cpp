/*
 * Support for tests that drive the real windows: a fixture that opens the main and info windows on
 * settings of their own, temporary measurement files, and helpers that answer dialogs and menus. A
 * dialog or menu can hold up the call that opens it, so its answer is arranged first and runs from
 * the event loop once it shows. Helpers that report through a reference write to it at that later
 * moment, so the referenced object must live until then.
 */
#include "app_test_support.h"

#include "app/settings/user_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace testsupport {

// Reduces the points to plain vectors a test can compare. The sweep is copied because summarised()
// takes a shared one; the breaks returned are those of the first line.
ShownLines shownLines(const touchstone::Sweep& sweep, app::Quantity quantity, app::LeftOutPoints leftOut)
{
    const auto shared = std::make_shared<const touchstone::Sweep>(sweep);
    const app::SummarisedPoints lines = app::summarised(app::shownPoints(sweep, quantity, {}, nullptr, leftOut), shared);
    return {lines.line.xs.toVector(), lines.line.ys.toVector(), lines.secondLine.xs.toVector(),
            lines.secondLine.ys.toVector(), lines.line.breaks};
}

namespace {

// Every test process keeps its settings in a folder of its own, made fresh,
// whatever the user's settings hold; the programs a test starts inherit it.
// Runs as the application object is made, before any test reads a setting.
void useSettingsOfTheTestsOwn()
{
    // Static, so that the folder lasts until the process ends and is removed then.
    static QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no folder for the test's own settings");
    // Must be set before ownSettingsFile() is called, which builds its path from this variable.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    app::useSettingsFile(ownSettingsFile());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useSettingsOfTheTestsOwn)

QString ownSettingsFile()
{
    // Follows the variable as it stands at the call, so it names the test's folder only after the
    // startup function has run.
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/vswr-compare/vswr-compare.ini");
}

// The settings file is switched before the window opens, so that the window starts on this test's
// empty folder and not on what an earlier test left.
void WindowTest::init()
{
    m_settingsFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_settingsFolder->isValid());
    app::useSettingsFile(settingsFile());
    openWindow();
    m_files = std::make_unique<MeasurementFiles>();
}

QString WindowTest::settingsFile() const
{
    return m_settingsFolder->filePath(QStringLiteral("settings.ini"));
}

// Imitates closing and starting the program again: the settings folder and the measurement files
// stay, so the new window meets what the old one saved.
void WindowTest::restartWindow()
{
    // The info window was built with a pointer to the main window, so it goes first, while that
    // pointer is still valid.
    m_info.reset();
    m_window.reset();
    openWindow();
}

void WindowTest::openWindow()
{
    m_window = std::make_unique<TfrmMain>(96.0);
    m_info = std::make_unique<TfrmInfo>(96.0, m_window.get());
    m_window->setInfoWindow(m_info.get());
    // The C locale fixes how numbers are written and read, whatever the machine's own locale.
    m_window->applyLocale(QLocale::c());
    m_window->show();
    // Focus and typed keys need an active window, so no test step may run before this.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void WindowTest::cleanup()
{
    m_info.reset();
    m_window.reset();
    m_files.reset();
    // Comes after the windows are gone, so that anything they save while closing still lands in
    // the test's folder, and before that folder is deleted.
    app::useSettingsFile(ownSettingsFile());
    m_settingsFolder.reset();
}

QWidget* dialogToAnswer()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // A message box can also be shown without being modal, and activeModalWidget() does not report
    // such a one.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Returns at once and polls until a modal dialog of that object name is active; other dialogs are
// left alone and the polling goes on.
void whenDialogShows(const QString& objectName, std::function<void(QDialog*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != objectName)
            return;
        // Stopped before the action runs: an action that waits processes events, and a further
        // tick would start it a second time.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

MeasurementFiles::MeasurementFiles()
{
    QVERIFY(m_dir.isValid());
}

// Replaces a file of the same name. The file is closed, and its content flushed, on return, so the
// caller can open the path at once.
QString MeasurementFiles::write(const QString& name, const QByteArray& content)
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write test file %s", qPrintable(file.fileName()));
    file.write(content);
    return file.fileName();
}

QString MeasurementFiles::path(const QString& name) const
{
    return m_dir.filePath(name);
}

// Gives each frequency the same reflection: 1000000 becomes "1000000 0.2 -0.1". Seventeen
// significant digits let a double be read back exactly.
QByteArray dataLines(std::initializer_list<double> hertz)
{
    QByteArray lines;
    for (double frequency : hertz)
        lines += QByteArray::number(frequency, 'g', 17) + " 0.2 -0.1\r\n";
    return lines;
}

void answerOpenDialog(const QString& path)
{
    whenModalShows<QFileDialog>([path](QFileDialog* dialog) {
        // Whatever fails below, the dialog must not stay open and hang the test.
        const auto closeOnFailure = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        // These object names belong to Qt's own file dialog; a native one has no such children,
        // and the check below would fail.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // A failed check returns from this lambda only, which lets the guard above close the
        // dialog.
        QVERIFY(edit && buttons && buttons->button(QDialogButtonBox::Open));
        // As a user does: the name field has the focus (so what is typed
        // replaces the file selected in the list), and the path goes in at
        // once (typed key by key, the dialog follows it into its folders in a
        // way that depends on timing).
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(path);
        buttons->button(QDialogButtonBox::Open)->click();
    });
}

void cancelOpenDialog()
{
    whenModalShows<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
}

void recordOpenDialogFolder(QString& folder)
{
    whenModalShows<QFileDialog>([&folder](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
}

void answerTextDialog(QString& seenText, const QString& text)
{
    whenModalShows<QInputDialog>([&seenText, text](QInputDialog* dialog) {
        // Read before the new text replaces it, so the caller sees what the dialog offered.
        seenText = dialog->textValue();
        dialog->setTextValue(text);
        dialog->accept();
    });
}

void answerSaveDialog(SaveDialogSeen& seen, const QString& name, const QString& filter)
{
    whenModalShows<QFileDialog>([&seen, name, filter](QFileDialog* dialog) {
        const auto closeOnFailure = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(edit && types && buttons && buttons->button(QDialogButtonBox::Save));
        // The offered name and folder are read before anything is changed, as choosing a file type
        // can alter the name.
        seen.offeredName = edit->text();
        seen.folder = dialog->directory().absolutePath();
        QApplication::setActiveWindow(dialog);
        types->setFocus();
        QTRY_VERIFY(types->hasFocus());
        // Down moves on and Home wraps from the last entry to the first, so each entry is reached
        // from any start: of three, going from the second to the first takes Down, then Home. The
        // count ends the search for a filter that is not there. Keys make the box emit
        // activated(), as a user's choice does; setCurrentIndex() would not.
        for (int step = 0; step < types->count() && types->currentText() != filter; ++step)
            QTest::keyClick(types, types->currentIndex() + 1 < types->count() ? Qt::Key_Down : Qt::Key_Home);
        QCOMPARE(types->currentText(), filter);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(name);
        buttons->button(QDialogButtonBox::Save)->click();
    });
}

// Takes the first popup menu that shows, lists all its entries in `seen` and clicks the one whose
// text equals `choice`, any ampersand included. A menu still open afterwards is closed, so a
// missing entry cannot leave it waiting.
void chooseFromMenu(const QString& choice, QStringList& seen)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, choice, &seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (QAction* action : menu->actions()) {
            seen << action->text();
            if (action->text() == choice)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        if (menu->isVisible())
            menu->close();
    });
    timer->start();
}

namespace {

// The menu walk of chooseFromMenu(); the timer is gone once the walk ends.
QPointer<QTimer> startMenuWalk(const QStringList& path, QStringList& seen)
{
    // Each tick handles at most one menu level. The level reached and the menu last seen are held
    // by shared pointers because they must outlast a tick and the lambda cannot change its own
    // copies.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto step = std::make_shared<qsizetype>(0);
    // A menu is used once it has stayed in place for a tick: a submenu is
    // laid out again just after it shows.
    auto settling = std::make_shared<QPair<QPointer<QMenu>, QRect>>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, step, settling, &seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QString wanted = path.value(*step);
        // Past the first level the popup must bear the title of the item just chosen; otherwise
        // the parent menu, still on top, would be taken for its submenu.
        if (!menu || !menu->isVisible() || (*step > 0 && menu->title().remove(QLatin1Char('&')) != path[*step - 1]))
            return;
        if (settling->first != menu || settling->second != menu->geometry()) {
            *settling = {menu, menu->geometry()};
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen << action->text().remove(QLatin1Char('&'));
            if (action->text().remove(QLatin1Char('&')) == wanted)
                chosen = action;
        }
        const bool last = *step + 1 >= path.size();
        // Advanced before the click, so that a tick during or after it already looks for the next
        // level.
        ++*step;
        // The pointer moves onto the item before it clicks, as a hand does.
        auto click = [menu, chosen] {
            const QPoint at = menu->actionGeometry(chosen).center();
            hoverTo(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        };
        // Only an item with a submenu, before the end of the path, keeps the walk going. A missing
        // item, or one without a submenu where the path goes on, ends it without a click.
        if (chosen && !last && chosen->menu()) {
            click();
            return;
        }
        // Stopped before the last click, which may open a dialog and not return until that closes.
        timer->stop();
        timer->deleteLater();
        if (chosen && last)
            click();
        // Whatever is still open closes, so that no popup outlives the test.
        while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            open->close();
    });
    timer->start();
    return timer;
}

} // namespace

// Returns before the menu has opened; `seen` must stay alive until the walk ends.
void chooseFromMenu(const QStringList& path, QStringList& seen)
{
    startMenuWalk(path, seen);
}

void rightClickAndChoose(QWidget* widget, const QString& choice, QStringList& seen)
{
    chooseFromMenu(choice, seen);
    QWidget* window = widget->window();
    // The click goes to the native window, not the widget, because only that way does Qt also
    // create the context menu event a right click causes.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, widget->rect().center()));
    // `seen` must be empty at the call, or this passes before a menu has shown.
    QTRY_VERIFY(!seen.isEmpty());
}

void rightClickAndChoose(QWidget* widget, const QStringList& path, QStringList& seen)
{
    const QPointer<QTimer> walk = startMenuWalk(path, seen);
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, widget->rect().center()));
    // The walk holds on to `seen`: it must end before the caller goes on.
    QTRY_VERIFY(walk.isNull());
}

void answerErrorDialog(ErrorDialogSeen& seen, Qt::Key key)
{
    whenModalShows<QMessageBox>([&seen, key](QMessageBox* box) {
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        QStringList captions;
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        // Button order differs between platforms; sorting gives tests one text to compare.
        captions.sort();
        seen.buttons = captions.join(QLatin1Char(','));
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.size = box->size();
        seen.screenSize = box->screen()->availableSize();
        // Comes last, since the key may close the box whose details are read above.
        QTest::keyClick(box, key);
    });
}

// Answers every message box for as long as the object lives, noting its text before Return presses
// the default button. The timer is a member, so no tick outlives the list it fills.
ErrorDialogsAnswered::ErrorDialogsAnswered()
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(dialogToAnswer())) {
            m_texts << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    m_timer.start();
}

QStringList ErrorDialogsAnswered::take()
{
    // Leaves the list empty, so each call gives only the texts since the one before.
    return std::exchange(m_texts, {});
}

// Sends the move straight to the widget, in its own coordinates; the real pointer stays where it
// is.
void hoverTo(QWidget* widget, const QPoint& position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void loadThroughDialog(TfrmMain& window, const QString& path)
{
    // Arranged before the click, so that an answer is waiting when the dialog opens.
    answerOpenDialog(path);
    QTest::mouseClick(window.btnLoad, Qt::LeftButton);
    QVERIFY(waitForLoads(window));
}

bool waitForLoads(TfrmMain& window)
{
    constexpr int patienceMs = 30000;
    // Events are processed while waiting, so a load that reports back through the event loop can
    // finish. False means it was still loading after 30 seconds.
    return QTest::qWaitFor([&window] { return !window.isLoading(); }, patienceMs);
}

} // namespace testsupport
