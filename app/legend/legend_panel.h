#pragma once

#include "app/legend/legend_entry.h"
#include "app/legend/legend_width.h"
#include "app/legend/removed_curve.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

class QPoint;
class QWidget;

namespace chart {
class TChart;
} // namespace chart

namespace app {

// The legend's entries on their panel, in load order and 28-pixel rows from
// the top, and what the user does with them: a click hides or shows a
// curve, a double click renames it, the right button opens a menu
// (Hide/Show, Show only this, Show all, Rename..., Remove, Copy figures, Save
// points as CSV, Save as Touchstone for a curve made from others, Feedline,
// Use as reference or No reference, and Show S22 or S11 for a two-port file
// that holds both), hovering shows the curve's label, the file's path, its own comments
// and key figures, and the wheel scrolls the entries once they run past the panel's
// bottom. The entries sit on pages of a transparent sheet as wide as the
// panel, and scrolling moves only the sheet, so a notch costs about the same
// for 10 entries as for 10,000.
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
    // The entry's label where it has one, its file path, the file's first
    // comments and its key figures, as hovering shows them (in at most
    // `lineLimit` lines, where given).
    QString figuresText(LegendEntry* entry, std::optional<int> lineLimit = std::nullopt);

    void toggle(LegendEntry* entry);
    void showOnly(LegendEntry* entry);
    void showAll();
    // Asks for the curve's label, the current one offered.
    void rename(LegendEntry* entry);
    // Draws the curve and its swatch in `color`, which keeps its palette
    // entry when it has one.
    void setColor(LegendEntry* entry, const QColor& color);
    // Gives the curve `label`; an empty one gives the file's name back.
    void setLabel(LegendEntry* entry, const QString& label);
    // The entry shows its curve's name as it is now.
    void showName(LegendEntry* entry);
    // Removes the curve from the chart and the entry from the legend, with
    // the curves made from it (see setMadeFrom()); the entries below move
    // up. undoRemove() brings the last ones back.
    void remove(LegendEntry* entry);
    // The same for a curve that never came to be: no undo brings it back.
    void discard(LegendEntry* entry);
    // The curves removed last, back in their places with their entries, as
    // they were, the one the user removed first; none when there are none (a
    // clear forgets them).
    std::vector<Curve*> undoRemove();
    // The curves on the chart made from a curve, which cannot stay without it.
    void setMadeFrom(std::function<std::vector<const Curve*>(const Curve&)> madeFrom)
    {
        m_madeFrom = std::move(madeFrom);
    }
    // The entry of `curve`; null for none.
    LegendEntry* entryOf(const Curve* curve) const;
    // The name of the curve undoRemove() brings back; empty for none.
    QString removedName() const;
    void copyFigures(LegendEntry* entry);

    // How wide the user wants the panel; the window lays it out so.
    LegendWidth& width() { return m_width; }
    const LegendWidth& width() const { return m_width; }

    // How far the entries are scrolled up, in pixels.
    int scrollOffset() const { return m_scroll; }
    // The sheet the entries sit on, while there are any.
    QWidget* sheet() const { return m_sheet; }

signals:
    // A curve and its entry are gone.
    void removed();
    // What undoRemove() would bring back changed.
    void undoChanged();
    // The user asks for the entry's curve to show the reflection of `port`.
    void portRequested(app::LegendEntry* entry, int port);
    // The user asks to save the entry's points as a CSV file.
    void savePointsRequested(app::LegendEntry* entry);
    // The user asks to save the sweep of a curve made from others as a
    // Touchstone file.
    void saveTouchstoneRequested(app::LegendEntry* entry);
    // The user asks to set the feedline of the entry's curve.
    void feedlineRequested(app::LegendEntry* entry);
    // The user asks for the entry's curve to be the reference; null: for
    // none to be.
    void referenceRequested(app::LegendEntry* entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterEvent(QObject* watched, QEvent* event);
    bool entryEvent(LegendEntry* entry, QWidget* widget, QEvent* event);
    void openMenu(LegendEntry* entry, const QPoint& globalPosition);
    void wheel(int angleDelta);
    // Takes the entries away; their curves are kept for an undo, or
    // destroyed.
    void dropEntries(const std::vector<LegendEntry*>& entries, bool kept);
    // The page of the entry at `index`, made when it is the first there.
    QWidget* pageOf(std::size_t index);
    // Puts every entry from `from` on in its row, on its page; those above
    // stay where they are.
    void placeEntries(std::size_t from);
    // Sizes the sheet to the entries and moves it to the scrolling, kept
    // within what the entries need.
    void layOut();
    int contentBottom() const;
    int largestScroll() const;

    QWidget* m_panel;
    chart::TChart* m_chart;
    LegendWidth m_width;
    // The labels' room the entries were cut to.
    int m_labelRoom = 0;
    QPointer<QWidget> m_sheet;
    std::vector<QWidget*> m_pages;
    std::vector<std::unique_ptr<LegendEntry>> m_entries;
    // Each entry's swatch and label, to find the entry of an event at once.
    QHash<const QObject*, LegendEntry*> m_entryOfWidget;
    char m_decimalSeparator = '.';
    int m_scroll = 0;
    int m_wheelRemainder = 0;
    const QObject* m_pressedWidget = nullptr;
    // By place, lowest first.
    std::vector<std::unique_ptr<RemovedCurve>> m_removed;
    std::function<std::vector<const Curve*>(const Curve&)> m_madeFrom;
};

} // namespace app
