#pragma once

#include "app/timedomain/time_domain_line.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QAction;
class QWidget;

namespace chart {
class TChart;
class TLineSeries;
} // namespace chart

namespace app {

class ChartMenu;
class Curve;
class TimeDomainWork;
class ViewSwitch;

// The time-domain view of every curve: while it shows (or the faults table
// wants its faults) each curve's reflection is transformed off the window's
// thread (see TimeDomainWork), again whenever the curve shows something new
// or the choice changes, and its line is put on the curve. A curve that
// cannot be transformed, or has no step in band-pass, says why in the plot
// in its colour; the note line gives the resolution and range, and work
// that takes longer than a moment says it is under way. The chart's
// menu has a "Time domain" submenu: what goes up (choosing it shows the
// view), what goes across, and "Velocity factor and window...". The choice
// is kept in the user's settings.
class TimeDomainView : public QObject {
    Q_OBJECT
public:
    TimeDomainView(QWidget* window, ChartMenu& menu, chart::TChart& chart, ViewSwitch& views);
    ~TimeDomainView() override;

    const TimeDomainChoice& choice() const { return m_choice; }
    // As the user chooses it: kept in the settings.
    void choose(const TimeDomainChoice& choice);
    // For what shows now only (a session).
    void setChoice(const TimeDomainChoice& choice);
    // The choice kept in the settings; the defaults without one.
    void restore();
    void askVelocityFactorAndWindow();
    void setDecimalSeparator(char decimalSeparator) { m_decimalSeparator = decimalSeparator; }

    // The lines are wanted while the view does not show, for the faults.
    void setWantedElsewhere(bool wanted);
    // What was worked out of `curve` for the choice of now; null while it
    // is being worked out, or when nothing wants it.
    const TimeDomainLine* lineOf(const Curve& curve) const;
    // Whether lines are being worked out.
    bool isWorking() const;
    // Works out what is still to come and puts it on the chart before
    // returning: a picture drawn now must show it.
    void settle();

signals:
    // New lines, or a new choice: what reads them follows.
    void linesChanged();

private:
    struct Record {
        QPointer<chart::TLineSeries> series;
        // The curve's shownRevision() the line belongs to.
        std::uint64_t revision = 0;
        std::uint64_t generation = 0;
        double reference = 0.0;
        TimeDomainLine line;
    };
    struct Asked {
        QPointer<chart::TLineSeries> series;
        std::uint64_t revision = 0;
        double reference = 0.0;
    };

    void addMenu(ChartMenu& menu);
    void showChoiceInMenu();
    bool wanted() const;
    void scheduleUpdate();
    // Asks for the lines of every curve whose record is old, and shows
    // what there is.
    void update();
    void takeLines(std::uint64_t ticket, std::vector<TimeDomainLine>& lines);
    const Record* currentRecord(const Curve& curve) const;
    Record& recordFor(chart::TLineSeries* series);
    double velocityFactorOf(const Curve& curve) const;
    // The messages, the note and the full view's limits of what shows.
    void refreshChart();

    QWidget* m_window;
    chart::TChart& m_chart;
    ViewSwitch& m_views;
    TimeDomainChoice m_choice;
    // Goes up with every change of the choice: lines worked out before are old.
    std::uint64_t m_generation = 1;
    TimeDomainWork* m_work;
    // By the curve's series; a record whose series is gone is none.
    std::unordered_map<const chart::TLineSeries*, Record> m_records;
    std::vector<Asked> m_asked;
    std::uint64_t m_askedTicket = 0;
    std::uint64_t m_askedGeneration = 0;
    bool m_wantedElsewhere = false;
    char m_decimalSeparator = '.';
    QTimer m_update;
    // Work that takes a while says so in the plot.
    QTimer m_longWork;
    bool m_sayWorking = false;
    std::array<QAction*, 3> m_quantityActions{};
    std::array<QAction*, 3> m_acrossActions{};
};

} // namespace app
