/*
 * Shows how far the queue's load has come, driven by the queue's two signals. The start enables
 * Escape and sets off a delay; when that runs out the panel appears and a repeating timer
 * refreshes it. The end stops both timers and hides it. Cancel and Escape only ask the queue to
 * cancel, so the panel goes away by the same finished signal as after a full load.
 */
#include "app/loading/load_progress_panel.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"
#include "app/loading/load_queue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace app {

namespace {

// A load quicker than this never shows the panel, so it does not flicker.
constexpr int appearAfterMs = 300;
constexpr int refreshEveryMs = 100;
// The bar counts in thousandths: a file read halfway stands at 500.
constexpr int barSteps = 1000;
constexpr int barHeight = 6;
constexpr int inset = 8;

} // namespace

LoadProgressPanel::LoadProgressPanel(QWidget* area, QWidget* window, LoadQueue& queue)
    : QWidget(area), m_queue(queue)
{
    setObjectName(QStringLiteral("loadProgress"));
    setAutoFillBackground(true);
    m_name = new QLabel(this);
    m_name->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, barSteps);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(barHeight);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setToolTip(QStringLiteral("Stop loading (Esc)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, 2, 2, 2);
    layout->addWidget(m_name);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_cancel);
    // Hidden explicitly, or the panel would be shown along with its parent.
    hide();

    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    m_escape->setWhatsThis(QStringLiteral("Stop loading"));
    // Disabled between loads, so that Escape is not taken from the window then.
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, [this] { m_queue.cancel(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_queue.cancel(); });

    m_delay.setSingleShot(true);
    m_delay.setInterval(appearAfterMs);
    connect(&m_delay, &QTimer::timeout, this, [this] { appear(); });
    m_ticks.setInterval(refreshEveryMs);
    connect(&m_ticks, &QTimer::timeout, this, [this] { refresh(); });
    connect(&m_queue, &LoadQueue::started, this, [this] { loadStarted(); });
    connect(&m_queue, &LoadQueue::finished, this, [this] { loadFinished(); });
    area->installEventFilter(this);
}

bool LoadProgressPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden panel need not follow the area, since appear() places it anew.
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void LoadProgressPanel::loadStarted()
{
    m_escape->setEnabled(true);
    m_delay.start();
}

void LoadProgressPanel::loadFinished()
{
    m_escape->setWhatsThis(QStringLiteral("Stop loading"));
    m_escape->setEnabled(false);
    // A load that ends after 200 ms stops the delay before it fires, so appear() is not reached.
    m_delay.stop();
    m_ticks.stop();
    hide();
}

void LoadProgressPanel::appear()
{
    // Filled and placed before it is shown, so the first frame does not hold the name or share of
    // an earlier file.
    refresh();
    place();
    show();
    raise();
    m_ticks.start();
}

void LoadProgressPanel::refresh()
{
    const std::optional<LoadQueue::Progress> progress = m_queue.progress();
    // No progress means no file read is queued, though steps without one may still be.
    if (!progress) {
        m_name->clear();
        m_bar->setValue(0);
        return;
    }
    m_name->setText(shownFileName(fileNamePart(progress->fileName)));
    // An empty file, or one whose size is not known, stays at 0 rather than dividing by zero. The
    // upper limit holds the bar at full if more bytes are read than were counted when the file was
    // queued. With 250 of 1000 bytes read the share is 0.25 and the bar stands at 250.
    const double share = progress->totalBytes == 0
                             ? 0.0
                             : std::min(1.0, double(progress->bytesRead) / double(progress->totalBytes));
    m_bar->setValue(int(share * barSteps));
}

void LoadProgressPanel::place()
{
    const QWidget* area = parentWidget();
    const int height = sizeHint().height();
    // In the area's own coordinates: with an area 600 high and a panel of 30, the top is at 570.
    setGeometry(0, area->height() - height, area->width(), height);
}

} // namespace app
