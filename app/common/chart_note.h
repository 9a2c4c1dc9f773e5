#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace chart {
class TChart;
}

namespace app {

// The chart's note line, which more than one room has something for: each
// sets its own part, and the note shows the parts that have text, in the
// order below, parted by "; ".
class ChartNote : public QObject {
    Q_OBJECT
public:
    enum class Part { TimeDomain, SystemImpedance };

    // The note of `chart`, made the first time it is asked for.
    static ChartNote& of(chart::TChart& chart);

    void set(Part part, const QString& text);

private:
    explicit ChartNote(chart::TChart& chart);

    chart::TChart& m_chart;
    std::array<QString, 2> m_parts;
};

} // namespace app
