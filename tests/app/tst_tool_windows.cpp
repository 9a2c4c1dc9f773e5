#include "app_test_support.h"

#include "app/help/keys_window.h"
#include "app/markers/marker_control.h"
#include "app/menus/chart_menu.h"
#include "app/markers/marker_set.h"
#include "app/placement/tool_window_place.h"
#include "app/sessions/session.h"
#include "app/settings/user_settings.h"
#include "app/tables/band_table_control.h"
#include "app/tables/table_window.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QSettings>
#include <QTest>

namespace {

const QByteArray sweep = "# MHz S RI R 50\n"
                         "6.9 0.5 0\n"
                         "7.1 0.05 0\n"
                         "7.3 0.4 0.2\n";
// Reaches 40 m, 30 m and 20 m.
const QByteArray wideSweep = "# MHz S RI R 50\n"
                             "7.0 0.3 0\n"
                             "10.12 0.1 0\n"
                             "14.2 0.2 0.1\n";

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The marker and band tables as tool windows: where they open, that the
// user's place and size are kept, and that a window the user closed stays
// closed until asked for.
class TestToolWindows : public testsupport::WindowTest {
    Q_OBJECT
private:
    app::TableWindow& table(const QString& name) const { return name == "markers" ? markerTable() : bandTable(); }
    app::TableWindow& markerTable() const { return *m_window->markers()->table(); }
    app::TableWindow& bandTable() const { return *m_window->bandTable()->table(); }

    void loadSweep()
    {
        m_window->loadFiles({m_files->write("a.s1p", sweep)});
        QVERIFY(testsupport::waitForLoads(*m_window));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), key, modifiers);
    }
    app::Session sessionWithMarker() const
    {
        app::Session session;
        session.curves.push_back({m_files->path("a.s1p"), {}, QColor(), false, 1, std::nullopt});
        session.markers = {7.1};
        return session;
    }
    // What the user sees of the chart: its left part must stay in sight.
    QRect chartsLeftPart() const
    {
        const QRect plot = m_window->Chart1->plotArea();
        const QRect left(plot.topLeft(), QSize(plot.width() * 3 / 5, plot.height()));
        return QRect(m_window->Chart1->mapToGlobal(left.topLeft()), left.size());
    }

private slots:
    // Both tables open whole on the screen, apart, clear of the chart's
    // left part; where the screen has room beside the main window, off it.
    void tablesOpenBesideTheWindowOrOverItsLegendSide()
    {
        loadSweep();
        m_window->markers()->markers().add(7.1);
        QTRY_VERIFY(markerTable().isVisible());
        press(Qt::Key_B, Qt::ControlModifier);
        QTRY_VERIFY(bandTable().isVisible());
        QCoreApplication::processEvents();

        const QRect area = m_window->screen()->availableGeometry();
        const QRect main = m_window->frameGeometry();
        const QRect markers = markerTable().frameGeometry();
        const QRect bands = bandTable().frameGeometry();
        const bool roomBeside = area.right() - main.right() >= 450 || main.left() - area.left() >= 450;
        for (const QRect& table : {markers, bands}) {
            QVERIFY2(area.contains(table), qPrintable(describe(table) + " in " + describe(area)));
            QVERIFY2(!table.intersects(chartsLeftPart()), qPrintable(describe(table)));
            if (roomBeside)
                QVERIFY2(!table.intersects(main), qPrintable(describe(table) + " on " + describe(main)));
        }
        QVERIFY2(!markers.intersects(bands), qPrintable(describe(markers) + " on " + describe(bands)));

        // Opened again, each takes the same place, not one its last place's
        // narrowing would leave room for.
        markerTable().close();
        bandTable().close();
        press(Qt::Key_M, Qt::ControlModifier);
        press(Qt::Key_B, Qt::ControlModifier);
        QTRY_VERIFY(markerTable().isVisible() && bandTable().isVisible());
        QCOMPARE(markerTable().frameGeometry(), markers);
        QCOMPARE(bandTable().frameGeometry(), bands);
    }

    // Moved and resized by the user, a table comes back there after closing
    // and after the next start; a place on a screen no longer there comes
    // back inside this one.
    void placeAndSizeAreKeptPerWindow()
    {
        loadSweep();
        press(Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(markerTable().isVisible());
        // Without markers yet, its headers say what it will show.
        QCOMPARE(markerTable().table()->columnCount(), 8);
        const QRect area = m_window->screen()->availableGeometry();
        const QPoint moved = area.topLeft() + QPoint(40, 60);
        markerTable().move(moved);
        markerTable().resize(500, 250);
        QTRY_COMPARE(markerTable().pos(), moved);
        markerTable().close();

        press(Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(markerTable().isVisible());
        QTRY_COMPARE(markerTable().pos(), moved);
        QCOMPARE(markerTable().size(), QSize(500, 250));
        markerTable().close();

        restartWindow();
        press(Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(markerTable().isVisible());
        QTRY_COMPARE(markerTable().pos(), moved);
        QCOMPARE(markerTable().size(), QSize(500, 250));
        // The band table has a place of its own.
        press(Qt::Key_B, Qt::ControlModifier);
        QTRY_VERIFY(bandTable().isVisible());
        QVERIFY(bandTable().pos() != moved);
        markerTable().close();
        bandTable().close();

        restartWindow();
        app::userSettings()->setValue(QStringLiteral("toolWindows/markerTable/position"),
                                      area.bottomRight() + QPoint(3000, 2000));
        press(Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(markerTable().isVisible());
        QTRY_VERIFY2(area.contains(markerTable().frameGeometry()), qPrintable(describe(markerTable().frameGeometry())));
        QCOMPARE(markerTable().size(), QSize(500, 250));
    }

    // The first marker opens the table, and so does a session with markers;
    // once the user closed it, neither does, in this run or the next, until
    // the user opens it again.
    void aTableTheUserClosedStaysClosed()
    {
        loadSweep();
        m_window->restoreSession(sessionWithMarker());
        QTRY_VERIFY(markerTable().isVisible());
        markerTable().close();

        m_window->restoreSession(sessionWithMarker());
        QTest::qWait(20);
        QVERIFY(!markerTable().isVisible());
        m_window->markers()->markers().clear();
        m_window->markers()->markers().add(7.2);
        QTest::qWait(20);
        QVERIFY(!markerTable().isVisible());

        restartWindow();
        m_window->restoreSession(sessionWithMarker());
        QTest::qWait(20);
        QVERIFY(!markerTable().isVisible());

        press(Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(markerTable().isVisible());
        markerTable().hide();
        m_window->restoreSession(sessionWithMarker());
        QTRY_VERIFY(markerTable().isVisible());
        // Opened of itself, it leaves the keys to the main window.
        QVERIFY(!markerTable().isActiveWindow());
    }

    // Ctrl+C in a table window copies its selected rows, or the whole table
    // when none is selected, whichever of its controls has the keys; the
    // main window's Ctrl+C (the picture) is not for it.
    void copyKeyCopiesTheSelectionOrTheWholeTable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QList<int>>("selectedRows");
        for (const char* window : {"markers", "bands"}) {
            QTest::addRow("%s, table, nothing selected", window) << window << "table" << QList<int>{};
            QTest::addRow("%s, table, one row", window) << window << "table" << QList<int>{1};
            QTest::addRow("%s, table, two rows picked last first", window) << window << "table" << QList<int>{1, 0};
            QTest::addRow("%s, Copy button", window) << window << "copyTable" << QList<int>{};
        }
        QTest::addRow("bands, threshold box, one row") << "bands" << "threshold" << QList<int>{0};
    }
    void copyKeyCopiesTheSelectionOrTheWholeTable()
    {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        QFETCH(QList<int>, selectedRows);
        m_window->loadFiles({m_files->write("a.s1p", sweep), m_files->write("b.s1p", wideSweep)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        m_window->markers()->markers().add(7.1);
        m_window->markers()->markers().add(7.2);
        press(Qt::Key_B, Qt::ControlModifier);
        app::TableWindow& shown = table(window);
        QTRY_VERIFY(shown.isVisible() && shown.table()->rowCount() >= 2);
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        QTableWidget* cells = shown.table();
        for (const int row : selectedRows)
            cells->selectionModel()->select(cells->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QWidget* keys = focus == "table" ? static_cast<QWidget*>(cells) : shown.findChild<QWidget*>(focus);
        QVERIFY(keys);
        keys->setFocus();
        QTRY_VERIFY(keys->hasFocus());

        QApplication::clipboard()->clear();
        QTest::keyClick(keys, Qt::Key_C, Qt::ControlModifier);

        QStringList expected{shown.content().headers.join('\t')};
        QList<int> rows = selectedRows;
        std::sort(rows.begin(), rows.end());
        if (rows.isEmpty()) {
            for (int row = 0; row < cells->rowCount(); ++row)
                rows << row;
        }
        for (const int row : rows) {
            QStringList line;
            for (int column = 0; column < cells->columnCount(); ++column)
                line << cells->item(row, column)->text();
            expected << line.join('\t');
        }
        QCOMPARE(QApplication::clipboard()->text(), expected.join('\n') + '\n');
        QVERIFY(QApplication::clipboard()->image().isNull());
    }

    // "Keys and mouse..." lists every key the window has, from its own
    // commands: the buttons' keys, the menu's commands with their submenu,
    // one added later, and the mouse gestures.
    void keysAndMouseListsEveryKeyAndGesture()
    {
        const auto openList = [this] {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QStringList seen;
            testsupport::rightClickAndChoose(m_window->Chart1, QStringLiteral("&Keys and mouse..."), seen);
            auto* list = m_window->findChild<app::KeysWindow*>(QStringLiteral("keysWindow"));
            QVERIFY(list);
            QTRY_VERIFY(list->isVisible());
        };
        const auto rows = [this] {
            QStringList lines;
            const QTableWidget* table = m_window->findChild<app::KeysWindow*>()->table();
            for (int row = 0; row < table->rowCount(); ++row)
                lines << table->item(row, 0)->text() + " | " + table->item(row, 1)->text() + " | " +
                             table->item(row, 2)->text();
            return lines;
        };
        openList();
        QStringList lines = rows();
        // `keys` among the keys of a line; a platform may bind more keys.
        const auto expect = [&lines](const QString& line) {
            const QString keys = line.section(" | ", 0, 0);
            const QString rest = line.section(" | ", 1);
            const bool found = std::any_of(lines.cbegin(), lines.cend(), [&](const QString& shown) {
                return shown.section(" | ", 0, 0).split(", ").contains(keys) && shown.section(" | ", 1) == rest;
            });
            QVERIFY2(found, qPrintable(line + " not in:\n" + lines.join('\n')));
        };
        expect("Ctrl+O | Load one or more files | Window");
        expect("F1 | Show the information window | Window");
        expect("F5 | Reload every file from disk | Window");
        expect("Ctrl+C | Copy the chart and legend as a picture | Window");
        expect("Ctrl+M | Marker table | Chart menu");
        expect("Ctrl+6 | Smith chart | Chart menu › View");
        expect("Ctrl+9 | |\u0393| | Chart menu › View");
        expect("Right drag | Pan | Chart");
        // Every command of the window with a key is there, by its menu text.
        for (const QAction* action : m_window->actions()) {
            if (action->shortcut().isEmpty())
                continue;
            const QString keys = action->shortcut().toString(QKeySequence::NativeText);
            const QString text = QString(action->text()).remove('&');
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                                 [&](const QString& line) {
                                     return line.section(" | ", 0, 0).split(", ").contains(keys) &&
                                            line.section(" | ", 1, 1) == text;
                                 }),
                     qPrintable(keys + " " + text));
        }
        m_window->findChild<app::KeysWindow*>()->close();

        auto* later = new QAction(QStringLiteral("&Difference to reference"), m_window.get());
        later->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        m_window->chartMenu()->addAction(app::ChartMenu::Group::View, later);
        openList();
        lines = rows();
        expect("Ctrl+D | Difference to reference | Chart menu");
    }

    // A first start never writes settings just for showing a table.
    void showingATableWritesNoSettings()
    {
        loadSweep();
        m_window->markers()->markers().add(7.1);
        QTRY_VERIFY(markerTable().isVisible());
        press(Qt::Key_B, Qt::ControlModifier);
        QTRY_VERIFY(bandTable().isVisible());
        QTest::qWait(700);
        markerTable().hide();
        QVERIFY(!app::userSettings()->childGroups().contains(QStringLiteral("toolWindows")));
    }
};

QTEST_MAIN(TestToolWindows)
#include "tst_tool_windows.moc"
