/*
 * Runs the legend: builds the rows, turns events on their controls into actions, and keeps the
 * curves removed last for an undo. Events of the panel and of the entries' controls arrive in
 * eventFilter(), and m_entryOfWidget tells filterEvent() which entry a control belongs to. The
 * order of m_entries is the order of the rows; after a removal or an undo placeEntries() moves the
 * controls to match it, and layOut() then fits labels, scrolling and sheet to the panel. A caller
 * of add() gives the new entry its curve with setCurve().
 */
#include "app/legend/legend_panel.h"

#include "app/common/command_guard.h"
#include "app/common/native_paths.h"
#include "app/curves/curve.h"
#include "app/legend/figures_text.h"
#include "app/legend/legend_swatch.h"
#include "app/legend/source_text.h"
#include "app/plot/series_colors.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStringList>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int firstTop = 6;
constexpr int rowHeight = 28;
// Below the last entry, as much room as above the first label.
constexpr int bottomMargin = 4;
// Qt gives wheel angles in eighths of a degree; a common wheel's notch of 15 degrees is 120.
constexpr int wheelStep = 120;
// Rows sit on pages of this many, so that a repaint looks at the pages and at
// the rows of the few pages in view rather than at every row.
constexpr std::size_t rowsPerPage = 64;
constexpr int pageStep = rowHeight * int(rowsPerPage);
// A label may reach a little below its row.
constexpr int pageHeight = pageStep + rowHeight;

// Counted from the top of the sheet, not of a page. Row 64, the first of the second page, is at 6
// + 28 * 64 = 1798; less the page's own 1792 that is 6 again.
int rowTop(std::size_t index)
{
    return firstTop + rowHeight * static_cast<int>(index);
}

// "Feedline taken out: 20 m RG-213/U", or put in.
QString feedlineLine(const CurveFeedline& feedline)
{
    const QString direction = feedline.line.direction == rf::LineDirection::Remove ? QStringLiteral("taken out")
                                                                                  : QStringLiteral("put in");
    // The note's sign says the same as the words.
    return QStringLiteral("Feedline %1: %2").arg(direction, feedlineNote(feedline).mid(1));
}

// Counted from the file's points: the series also holds the gaps of its line.
UndrawnPoints undrawnPoints(const Curve& curve, const chart::TLineSeries& series)
{
    const touchstone::SweepPoints& points = curve.sweep().points;
    UndrawnPoints undrawn;
    undrawn.of = points.size();
    undrawn.count = std::size_t(std::count_if(points.begin(), points.end(), [](const touchstone::ReflectionPoint& point) {
        return !std::isfinite(point.frequency);
    }));
    // On the Smith chart a point needs no frequency to be drawn.
    const std::size_t placeless = curve.quantity() == Quantity::Reflection ? 0 : undrawn.count;
    // Points without a finite frequency are in `count` already and must not be told again as left
    // out. Of 201 points with 1 such and 190 drawable, 191 are accounted for and 10 are left out.
    const std::size_t drawn = series.drawableCount() + placeless;
    // The time-domain view draws samples over time, none of them a point of the file.
    const bool overFileFrequencies = curve.quantity() != Quantity::TimeDomain;
    // The comparison also keeps the unsigned difference from wrapping below zero.
    undrawn.leftOut = overFileFrequencies && drawn < undrawn.of ? undrawn.of - drawn : 0;
    return undrawn;
}

// Takes the screen under the pointer, else the widget's, else a height of 480. A height of 1040
// with lines of 16 gives 65 - 2 = 63 lines; a tiny screen still gets 3.
int toolTipLinesThatFit(const QPoint& at, const QWidget& widget)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = widget.screen();
    const int height = screen ? screen->availableGeometry().height() : 480;
    // The tip's margins and the paragraph's take about two lines.
    return std::max(3, height / QFontMetrics(QToolTip::font()).lineSpacing() - 2);
}

} // namespace

LegendPanel::LegendPanel(QWidget* panel, chart::TChart* chart) : QObject(panel), m_panel(panel), m_chart(chart)
{
    // The panel's own events matter for its resizing and for the wheel over its free space; add()
    // installs the same filter on each control.
    m_panel->installEventFilter(this);
}

LegendEntry* LegendPanel::add(const QString& name, const QColor& color)
{
    // The sheet is made with the first entry, and again with the first one after a clear().
    if (!m_sheet) {
        m_sheet = new QWidget(m_panel);
        m_sheet->setObjectName(QStringLiteral("legendSheet"));
        m_sheet->show();
    }
    QWidget* page = pageOf(m_entries.size());
    auto entry = std::make_unique<LegendEntry>(name, color, page);
    // layOut() cuts the labels only when the room has changed, so a new entry has to be cut here.
    entry->fitTo(LegendEntry::labelRoom(m_panel->width()));
    entry->moveTo(rowTop(m_entries.size()) - page->y());
    for (QWidget* widget : entry->widgets()) {
        widget->installEventFilter(this);
        m_entryOfWidget.insert(widget, entry.get());
    }
    entry->showWidgets();
    m_entries.push_back(std::move(entry));
    // Comes after the push, as the height of the content is read from the last entry.
    layOut();
    return m_entries.back().get();
}

std::vector<int> LegendPanel::colorIndicesInUse() const
{
    std::vector<int> indices;
    for (const auto& entry : m_entries)
        indices.push_back(entry->colorIndex());
    return indices;
}

// Deletes the controls at once, where dropEntries() waits for the event loop, so it must not be
// called from within an event of one of them. The entries' curves are not taken off the chart
// here.
void LegendPanel::clear()
{
    // What was removed before belongs to what is cleared.
    if (!m_removed.empty()) {
        m_removed.clear();
        emit undoChanged();
    }
    m_entryOfWidget.clear();
    while (!m_entries.empty()) {
        for (QWidget* widget : m_entries.back()->widgets())
            delete widget;
        m_entries.pop_back();
    }
    // The pages are children of the sheet and go with it, so m_pages needs no more than clearing.
    // The guarded m_sheet turns null, which makes the next add() build a new one.
    delete m_sheet;
    m_pages.clear();
    m_scroll = 0;
    m_wheelRemainder = 0;
    m_pressedWidget = nullptr;
    m_panel->update();
}

// Builds the heading from the outside in: the name, the file or origin, the kind of data, what was
// applied to it, then the comments. The joined heading goes where app::figuresText() takes a path,
// ahead of the key figures.
QString LegendPanel::figuresText(LegendEntry* entry, std::optional<int> lineLimit)
{
    const chart::TLineSeries* series = entry->series();
    QStringList heading;
    const Curve* curve = entry->curve();
    const UndrawnPoints undrawn = series && curve ? undrawnPoints(*curve, *series) : UndrawnPoints{};
    // The whole name where the legend shows another or less of it.
    if (curve && (!curve->label().isEmpty() || entry->isCut()))
        heading << curve->legendName();
    if (curve && curve->isMadeFromCurves())
        heading << curve->origin();
    else
        heading << shownFileName(entry->filePath());
    if (curve) {
        heading << sourceText(curve->fileFormat(), curve->tableLayout(), curve->sweep().facts.phaseKnown,
                              curve->quantity());
        // What the figures are read through and against.
        if (const std::optional<CurveFeedline>& line = curve->feedline())
            heading << feedlineLine(*line);
        if (curve->systemImpedance() && curve->sweep().facts.phaseKnown)
            heading << QStringLiteral("Shown ") + systemImpedanceNote(curve->systemImpedance(), m_decimalSeparator);
        for (const QString& comment : curve->comments())
            heading << QStringLiteral("! ") + comment;
    }
    // Needs the namespace, as the member of the same name hides the free function.
    return app::figuresText(heading.join(QLatin1Char('\n')), entry->keyFigures(), m_decimalSeparator,
                            entry->readTally(), undrawn, lineLimit);
}

void LegendPanel::toggle(LegendEntry* entry)
{
    entry->setCurveShown(!entry->isCurveShown());
}

void LegendPanel::showOnly(LegendEntry* entry)
{
    for (const auto& other : m_entries)
        other->setCurveShown(other.get() == entry);
}

void LegendPanel::showAll()
{
    for (const auto& entry : m_entries)
        entry->setCurveShown(true);
}

void LegendPanel::rename(LegendEntry* entry)
{
    const Curve* curve = entry->curve();
    if (!curve)
        return;
    // Cancel and an emptied field both return an empty text; this flag tells them apart, as the
    // empty field is a wish to drop the label.
    bool accepted = false;
    const QString prompt = curve->isMadeFromCurves()
                               ? tr("Label for %1 (empty for its own name):").arg(curve->madeName())
                               : tr("Label for %1 (empty for the file's name):").arg(shownFileName(curve->filePath()));
    const QString label =
        QInputDialog::getText(m_panel, tr("Rename curve"), prompt, QLineEdit::Normal, curve->label(), &accepted);
    // The dialog may outlive the entry: a reload or a drop can end it meanwhile.
    if (accepted && std::any_of(m_entries.begin(), m_entries.end(),
                                [entry](const auto& candidate) { return candidate.get() == entry; }))
        setLabel(entry, label);
}

void LegendPanel::setLabel(LegendEntry* entry, const QString& label)
{
    Curve* curve = entry->curve();
    if (!curve)
        return;
    curve->setLabel(label);
    entry->setName(curve->legendName());
    layOut();
}

void LegendPanel::showName(LegendEntry* entry)
{
    if (const Curve* curve = entry->curve()) {
        entry->setName(curve->legendName());
        layOut();
    }
}

// Without a curve the swatch still takes the color.
void LegendPanel::setColor(LegendEntry* entry, const QColor& color)
{
    if (Curve* curve = entry->curve())
        curve->setColor(color);
    entry->swatch()->setColor(color);
    entry->swatch()->update();
    // Stays -1 for a color outside the palette, and colorIndicesInUse() then lists that -1 for the
    // entry.
    int index = -1;
    for (int i = 0; i < int(SeriesColors.size()) && index < 0; ++i) {
        if (seriesColor(i) == color)
            index = i;
    }
    entry->setCurve(entry->series(), index);
}

void LegendPanel::remove(LegendEntry* entry)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [entry](const auto& candidate) { return candidate.get() == entry; });
    // The search is tested first: an entry no longer in the list must not be read, and discard()
    // passes over it by comparing addresses alone.
    if (found == m_entries.end() || !entry->series())
        return discard(entry);
    std::vector<LegendEntry*> going{entry};
    // The callback is asked once, for this curve, and not again for the curves it names. A curve
    // without a row, or one already in the list, is passed over.
    if (m_madeFrom && entry->curve()) {
        for (const Curve* made : m_madeFrom(*entry->curve())) {
            LegendEntry* other = entryOf(made);
            if (other && other->series() && std::find(going.begin(), going.end(), other) == going.end())
                going.push_back(other);
        }
    }
    dropEntries(going, true);
}

void LegendPanel::discard(LegendEntry* entry)
{
    dropEntries({entry}, false);
}

LegendEntry* LegendPanel::entryOf(const Curve* curve) const
{
    for (const auto& entry : m_entries) {
        if (curve && entry->curve() == curve)
            return entry.get();
    }
    return nullptr;
}

// Works in two passes. The first records what an undo needs while the rows still have their
// numbers; the second takes the entries out, which shifts the rows below. Entries not in the list,
// or named twice, are skipped.
void LegendPanel::dropEntries(const std::vector<LegendEntry*>& entries, bool kept)
{
    std::vector<std::unique_ptr<RemovedCurve>> keptCurves;
    // Goes by row rather than in the order asked for, which makes m_removed run from the lowest
    // place up. Removing rows 5 and 2 records places 2 and 5, where recording during the erasing
    // could give shifted numbers.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        LegendEntry* entry = m_entries[i].get();
        if (kept && std::find(entries.begin(), entries.end(), entry) != entries.end())
            keptCurves.push_back(std::make_unique<RemovedCurve>(*m_chart, *entry->series(), int(i), entry->colorIndex()));
    }
    bool dropped = false;
    std::size_t firstMoved = m_entries.size();
    for (LegendEntry* entry : entries) {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [entry](const auto& candidate) { return candidate.get() == entry; });
        if (found == m_entries.end())
            continue;
        // The rows above the lowest one erased stay put, so placeEntries() can start there.
        firstMoved = std::min(firstMoved, std::size_t(found - m_entries.begin()));
        // A kept curve's series was handed to its RemovedCurve in the first pass, so it must not
        // be removed here as well.
        if (!kept)
            removeCurve(*m_chart, entry->series());
        // The request may come from an event of the entry's own controls, which
        // must outlive its delivery.
        for (QWidget* widget : entry->widgets()) {
            // From here on, events still reaching these controls find no entry and pass through
            // filterEvent() untouched.
            m_entryOfWidget.remove(widget);
            widget->hide();
            widget->deleteLater();
        }
        // Must come before the erase, which destroys the entry that holds() reads.
        if (entry->holds(m_pressedWidget))
            m_pressedWidget = nullptr;
        m_entries.erase(found);
        dropped = true;
    }
    if (!dropped)
        return;
    // One removal can be undone: this assignment lets go of the curves of the removal before.
    // Discarding leaves them as they are.
    if (kept)
        m_removed = std::move(keptCurves);
    placeEntries(firstMoved);
    layOut();
    // Sent last, so that whoever listens finds the rows and the scrolling settled.
    emit removed();
    emit undoChanged();
}

// Each curve goes back on the chart, gets a new entry in the last row and is then turned into its
// old place in the list. The controls follow in one go at the end. Returns nothing when the first
// removed curve no longer exists; later ones without a curve are skipped.
std::vector<Curve*> LegendPanel::undoRemove()
{
    if (m_removed.empty() || !m_removed.front()->curve())
        return {};
    std::vector<std::unique_ptr<RemovedCurve>> comingBack = std::move(m_removed);
    m_removed.clear();
    std::vector<Curve*> back;
    std::size_t firstMoved = m_entries.size();
    // Lowest place first, so that each place is as it was when it comes back.
    for (const std::unique_ptr<RemovedCurve>& one : comingBack) {
        if (!one->curve())
            continue;
        // The list may have become shorter since: place 7 among 4 entries becomes 4, the end, and
        // then there is no series to go before.
        const std::size_t place = std::min(std::size_t(std::max(0, one->place())), m_entries.size());
        // Read before add() changes the list: the series now at that place is the one the
        // returning curve goes in front of.
        const chart::TLineSeries* before = place < m_entries.size() ? m_entries[place]->series() : nullptr;
        chart::TLineSeries* series = one->bringBack(before);
        Curve* curve = Curve::of(*series);
        LegendEntry* entry = add(curve->legendName(), curve->color());
        entry->setCurve(series, one->colorIndex());
        // Needs the series set just above, as hiding goes through the entry's curve.
        entry->setCurveShown(one->isShown());
        // Moves the entry just appended to its place and the ones from there on down by one: A B D
        // C with place 2 becomes A B C D.
        std::rotate(m_entries.begin() + std::ptrdiff_t(place), m_entries.end() - 1, m_entries.end());
        firstMoved = std::min(firstMoved, place);
        back.push_back(curve);
    }
    // add() put the controls in the last row of that moment, so everything from the lowest place
    // on is set anew.
    placeEntries(firstMoved);
    layOut();
    emit undoChanged();
    return back;
}

QString LegendPanel::removedName() const
{
    const Curve* curve = m_removed.empty() ? nullptr : m_removed.front()->curve();
    return curve ? curve->legendName() : QString();
}

void LegendPanel::copyFigures(LegendEntry* entry)
{
    QApplication::clipboard()->setText(figuresText(entry));
}

bool LegendPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // These are the types filterEvent() and entryEvent() act on; a new one has to be listed here
    // too, or it never reaches them.
    case QEvent::Wheel:
    case QEvent::Resize:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
        return guardedEvent(m_panel, false, [&] { return filterEvent(watched, event); });
    default:
        // Moves, paints and the like: nothing to do, and no search for them.
        return false;
    }
}

// True means the event is used up, false lets the control have it. Events of the panel itself have
// no entry; a control no longer in the map is left alone.
bool LegendPanel::filterEvent(QObject* watched, QEvent* event)
{
    LegendEntry* entry = watched == m_panel ? nullptr : m_entryOfWidget.value(watched);
    if (watched != m_panel && !entry)
        return false;
    if (event->type() == QEvent::Wheel) {
        // Over an entry as over the panel's free space.
        if (largestScroll() == 0)
            return false;
        wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    // A label resized by layOut() also lands here and falls to entryEvent()'s default, so that
    // layOut() does not set itself off again.
    if (entry)
        return entryEvent(entry, static_cast<QWidget*>(watched), event);
    // Not used up, as the panel needs its own resize event as well.
    if (event->type() == QEvent::Resize)
        layOut();
    return false;
}

bool LegendPanel::entryEvent(LegendEntry* entry, QWidget* widget, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // Remembered so that the release counts as a click just when it ends on the control where
        // the press began.
        m_pressedWidget = widget;
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // The double click's first click hid or showed the curve; a rename
        // leaves it as it was.
        m_pressedWidget = nullptr;
        toggle(entry);
        // The entry may be gone when this returns, so nothing may use it after.
        rename(entry);
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Qt sends the release to the control that was pressed even when the pointer has left it,
        // so the position has to be checked too.
        const bool clicked = m_pressedWidget == widget && widget->rect().contains(mouse->position().toPoint());
        m_pressedWidget = nullptr;
        if (clicked)
            toggle(entry);
        return true;
    }
    case QEvent::ContextMenu:
        openMenu(entry, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::ToolTip: {
        // As rich text, so that a path that looks like markup shows as it
        // is, and unwrapped, so that each figure keeps its line; Copy
        // figures gives every band, the tip as many as the screen holds.
        const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
        const QString text = figuresText(entry, toolTipLinesThatFit(at, *widget));
        QToolTip::showText(at, QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()), widget);
        return true;
    }
    default:
        return false;
    }
}

// Some actions depend on the curve: saving as Touchstone is offered for a curve made from others,
// the port action where S22 was measured. Choices that need more than the legend are passed on as
// signals.
void LegendPanel::openMenu(LegendEntry* entry, const QPoint& globalPosition)
{
    QMenu menu(m_panel);
    QAction* toggleAction = menu.addAction(entry->isCurveShown() ? tr("Hide") : tr("Show"));
    QAction* onlyAction = menu.addAction(tr("Show only this"));
    QAction* allAction = menu.addAction(tr("Show all"));
    QAction* renameAction = menu.addAction(tr("Rename..."));
    QAction* removeAction = menu.addAction(tr("Remove"));
    QAction* copyAction = menu.addAction(tr("Copy figures"));
    QAction* saveAction = menu.addAction(tr("Save points as CSV..."));
    const Curve* curve = entry->curve();
    // A file's own points are in its file already.
    QAction* touchstoneAction =
        curve && curve->isMadeFromCurves() ? menu.addAction(tr("Save as Touchstone...")) : nullptr;
    QAction* feedlineAction = menu.addAction(tr("Feedline..."));
    const bool isReference = entry->isReference();
    QAction* referenceAction = menu.addAction(isReference ? tr("No reference") : tr("Use as reference"));
    // A line's arithmetic needs the phase, and so does a reference.
    feedlineAction->setEnabled(!curve || curve->sweep().facts.phaseKnown);
    // An entry that is the reference can always give that up, whatever its data.
    referenceAction->setEnabled(isReference || !curve || curve->sweep().facts.phaseKnown);
    // From port 1 this offers S22, from port 2 S11; both digits of the text come from the one
    // argument.
    const int otherPort = curve && curve->port() == 1 ? 2 : 1;
    QAction* portAction = nullptr;
    if (curve && curve->sweep().facts.s22Measured)
        portAction = menu.addAction(tr("Show S%1%1").arg(otherPort));
    // Null when the menu is dismissed. The Touchstone and port actions may be null as well, so
    // their comparisons below first rule out a null choice, which would otherwise match them.
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == toggleAction)
        toggle(entry);
    else if (chosen == onlyAction)
        showOnly(entry);
    else if (chosen == allAction)
        showAll();
    else if (chosen == renameAction)
        rename(entry);
    else if (chosen == removeAction)
        remove(entry);
    else if (chosen == copyAction)
        copyFigures(entry);
    else if (chosen == saveAction)
        emit savePointsRequested(entry);
    else if (chosen != nullptr && chosen == touchstoneAction)
        emit saveTouchstoneRequested(entry);
    else if (chosen == feedlineAction)
        emit feedlineRequested(entry);
    else if (chosen == referenceAction)
        emit referenceRequested(isReference ? nullptr : entry);
    else if (chosen != nullptr && chosen == portAction)
        emit portRequested(entry, otherPort);
}

// Deltas of 50, 50 and 50 add up to 150: one row, with 30 kept for the next event. Division rounds
// toward zero, so -150 gives one row the other way and keeps -30.
void LegendPanel::wheel(int angleDelta)
{
    // A notch scrolls one row; finer wheels add up to one.
    m_wheelRemainder += angleDelta;
    const int rows = m_wheelRemainder / wheelStep;
    m_wheelRemainder -= rows * wheelStep;
    if (rows == 0)
        return;
    // A positive angle goes back toward the first row. The result may lie outside the range until
    // layOut() clamps it.
    m_scroll -= rows * rowHeight;
    layOut();
}

// Three entries whose last is 15 deep end at 62 + 15 + 4 = 81. In a panel 60 high largestScroll()
// is then 21.
int LegendPanel::contentBottom() const
{
    return m_entries.empty() ? 0 : rowTop(m_entries.size() - 1) + m_entries.back()->depth() + bottomMargin;
}

int LegendPanel::largestScroll() const
{
    return std::max(0, contentBottom() - m_panel->height());
}

// Makes the pages missing up to the one asked for, so that a page's number also gives its place on
// the sheet: index 130 is on page 2, at 2 * 1792 = 3584. The sheet must exist already.
QWidget* LegendPanel::pageOf(std::size_t index)
{
    const std::size_t page = index / rowsPerPage;
    while (m_pages.size() <= page) {
        auto* newPage = new QWidget(m_sheet);
        newPage->setGeometry(0, pageStep * int(m_pages.size()), m_panel->width(), pageHeight);
        newPage->show();
        m_pages.push_back(newPage);
    }
    return m_pages[page];
}

void LegendPanel::placeEntries(std::size_t from)
{
    for (std::size_t i = from; i < m_entries.size(); ++i) {
        LegendEntry& entry = *m_entries[i];
        QWidget* page = pageOf(i);
        // A row can cross to another page: removing row 10 makes row 64 the new row 63, which
        // belongs on the first page. The others keep their parent and just move.
        if (entry.swatch()->parentWidget() != page) {
            for (QWidget* widget : entry.widgets())
                widget->setParent(page);
            entry.showWidgets();
        }
        entry.moveTo(rowTop(i) - page->y());
    }
    // A page emptied may still hold the controls of the entry just removed,
    // whose event may still be on its way.
    const std::size_t pagesNeeded = (m_entries.size() + rowsPerPage - 1) / rowsPerPage;
    while (m_pages.size() > pagesNeeded) {
        m_pages.back()->hide();
        m_pages.back()->deleteLater();
        m_pages.pop_back();
    }
}

// The order matters: the labels' height gives the content's height, that gives the largest scroll,
// and the clamped scroll places the sheet. It can be called at any time, also before the first
// entry.
void LegendPanel::layOut()
{
    const int width = m_panel->width();
    if (LegendEntry::labelRoom(width) != m_labelRoom) {
        // Cut first: a shorter label may change how far the entries reach.
        m_labelRoom = LegendEntry::labelRoom(width);
        for (const auto& entry : m_entries)
            entry->fitTo(m_labelRoom);
    }
    m_scroll = std::clamp(m_scroll, 0, largestScroll());
    if (!m_sheet)
        return;
    // Scrolling is this negative offset alone; the pages and rows keep their places on the sheet.
    // The sheet is at least as high as the panel.
    m_sheet->setGeometry(0, -m_scroll, width, std::max(contentBottom(), m_panel->height()));
    // The pages share one width, so the first one speaks for all.
    if (!m_pages.empty() && m_pages.front()->width() != width) {
        for (QWidget* page : m_pages)
            page->resize(width, pageHeight);
    }
}

} // namespace app
