#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace app {

class LoadQueue;

// Over the bottom of `area` once a load has run for a moment: the name of
// the file waited for, the share of its bytes read, and "Cancel". Hidden
// otherwise, so a window that loads nothing, or loads at once, looks as it
// always did. Escape in `window` cancels as well while a load runs.
class LoadProgressPanel : public QWidget {
    Q_OBJECT
public:
    LoadProgressPanel(QWidget* area, QWidget* window, LoadQueue& queue);

    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadStarted();
    void loadFinished();
    void appear();
    void refresh();
    void place();

    LoadQueue& m_queue;
    QLabel* m_name = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QShortcut* m_escape = nullptr;
    QTimer m_delay;
    QTimer m_ticks;
};

} // namespace app
