// The window loading files as a user starts it with them: how soon the
// chart is first painted, how long until every file shows, and the longest
// the event loop went unanswered meanwhile (a 5 ms timer's largest gap).
// With --on-window-thread the files are read on the window's thread instead,
// one after another, to compare with.
//
// Usage: window_loading_probe [--on-window-thread] FILE...

#include "app/common/native_paths.h"
#include "app/loading/after_first_paint.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Notes when the chart is first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (at < 0 && event->type() == QEvent::Paint)
            at = m_clock.elapsed();
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    bool onWindowThread = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--on-window-thread") == 0)
            onWindowThread = true;
        else
            files << app::fileNameFromSystem(QByteArray(argv[i]));
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: window_loading_probe [--on-window-thread] FILE...\n");
        return 2;
    }

    TfrmMain window(96.0);
    FirstPaint firstPaint(clock);
    window.Chart1->installEventFilter(&firstPaint);
    window.show();

    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });

    qint64 loadStarted = -1;
    qint64 loaded = -1;
    QTimer done;
    done.setInterval(1);
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (window.isLoading())
            return;
        window.Chart1->repaint();
        loaded = clock.elapsed();
        QCoreApplication::quit();
    });

    const auto startTicks = [&] {
        loadStarted = clock.elapsed();
        sinceTick.start();
        ticks.start();
    };
    if (onWindowThread) {
        // As the window loaded before: at the first turn of the event loop
        // after show(), each file read and plotted in turn by one handler.
        QTimer::singleShot(0, [&] {
            startTicks();
            for (const QString& file : files)
                window.loadS1PFile(file);
            window.Chart1->repaint();
            loaded = clock.elapsed();
            QCoreApplication::processEvents();
            QCoreApplication::quit();
        });
    } else {
        app::runAfterFirstPaint(&window, [&] {
            startTicks();
            window.loadFiles(files);
            done.start();
        });
    }
    application.exec();

    std::printf("first_paint_ms=%lld load_started_ms=%lld loaded_ms=%lld load_ms=%lld longest_gap_ms=%lld "
                "curves=%d\n",
                firstPaint.at, loadStarted, loaded, loaded - loadStarted, longestGap, window.Chart1->SeriesCount());
    return 0;
}
