#pragma once

#include "app/legend/legend_entry.h"

#include <QObject>

#include <memory>
#include <vector>

class QPoint;
class QWidget;

namespace chart {
class TChart;
} // namespace chart

namespace app {

// The legend's entries on their panel, in load order and 28-pixel rows from
// the top, and what the user does with them: a click hides or shows a
// curve, the right button opens a menu (Hide/Show, Show only this, Show all,
// Remove, Copy figures), hovering shows the file's path and key figures, and
// the wheel scrolls the entries once they run past the panel's bottom.
class LegendPanel : public QObject {
    Q_OBJECT
public:
    // Lives on `panel`, which owns it; the curves are on `chart`.
    LegendPanel(QWidget* panel, chart::TChart* chart);

    // Adds an entry in the next row.
    LegendEntry* add(const QString& name, const QColor& color);
    int count() const { return static_cast<int>(m_entries.size()); }
    LegendEntry* entry(int index) const { return m_entries[static_cast<std::size_t>(index)].get(); }
    std::vector<int> colorIndicesInUse() const;
    // Destroys every entry's controls, newest first.
    void clear();

    void setDecimalSeparator(char decimalSeparator) { m_decimalSeparator = decimalSeparator; }
    // The entry's file path and key figures, as hovering shows them.
    QString figuresText(LegendEntry* entry);

    void toggle(LegendEntry* entry);
    void showOnly(LegendEntry* entry);
    void showAll();
    // Removes the curve from the chart and the entry from the legend; the
    // entries below move up.
    void remove(LegendEntry* entry);
    void copyFigures(LegendEntry* entry);

    // How far the entries are scrolled up, in pixels.
    int scrollOffset() const { return m_scroll; }

signals:
    // A curve and its entry are gone.
    void removed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LegendEntry* entryHolding(const QObject* widget) const;
    bool entryEvent(LegendEntry* entry, QWidget* widget, QEvent* event);
    void openMenu(LegendEntry* entry, const QPoint& globalPosition);
    void wheel(int angleDelta);
    // Puts every entry in its row and keeps the scrolling within what the
    // entries need.
    void layOut();
    int largestScroll() const;

    QWidget* m_panel;
    chart::TChart* m_chart;
    std::vector<std::unique_ptr<LegendEntry>> m_entries;
    char m_decimalSeparator = '.';
    int m_scroll = 0;
    int m_wheelRemainder = 0;
    const QObject* m_pressedWidget = nullptr;
};

} // namespace app
