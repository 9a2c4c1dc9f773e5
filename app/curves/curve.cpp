/*
 * Holds a curve's sweep as read and works out from it what the chart shows. Feedline and system
 * impedance give up to two further sweeps, sweepFor() picks the one a quantity needs, and
 * shownPoints() and summarised() turn it into lines that show() moves onto the series. A new sweep
 * or line setting is worked out into locals first and then moved into the members, so a failure on
 * the way leaves the old state. storageFor() lends the lines' memory out instead, and showAs() or
 * restore() must follow to fill them again.
 */
#include "app/curves/curve.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/vswr_rule.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace app {

namespace {

// Which of a curve's sweeps `quantity` is worked out of: with a feedline and
// no other system impedance, the sweep shown is the load's own.
const SharedSweep& sweepFor(Quantity quantity, const SharedSweep& asRead, const SharedSweep& shown,
                            const SharedSweep& load, bool hasFeedline)
{
    // With 75 ohms set and no feedline, R and X come from asRead; with a feedline and no separate
    // load sweep, from shown; with both settings, from load when there is one. The result refers
    // to one of the arguments, so it must not outlive them.
    if (readsTheLoadsOwn(quantity) && (load || !hasFeedline))
        return load ? load : asRead;
    return shown ? shown : asRead;
}

SharedSweep shared(std::optional<touchstone::Sweep> sweep)
{
    return sweep ? std::make_shared<const touchstone::Sweep>(std::move(*sweep)) : nullptr;
}

} // namespace

Curve::Curve(chart::TLineSeries& series, const QString& sourceFile, int port)
    : QObject(&series), m_series(series), m_sourceFile(sourceFile), m_bands(rf::builtInBands())
{
    touchstone::Sweep empty;
    empty.facts.port = port;
    m_sweep = std::make_shared<const touchstone::Sweep>(std::move(empty));
}

Curve* Curve::create(chart::TLineSeries& series, const QString& sourceFile, int port)
{
    return new Curve(series, sourceFile, port);
}

Curve* Curve::of(const chart::TLineSeries& series)
{
    return series.findChild<Curve*>(QString(), Qt::FindDirectChildrenOnly);
}

QString Curve::filePath() const
{
    if (m_sourceFile.isEmpty())
        return m_sourceFile;
    std::error_code error;
    // Takes an error code so that a failure gives the name back as it was. lexically_normal()
    // works on the text alone: /a/b/../c.s1p becomes /a/c.s1p, with no link followed.
    const std::filesystem::path absolute = std::filesystem::absolute(toPath(m_sourceFile), error);
    return error ? m_sourceFile : fromPath(absolute.lexically_normal());
}

QString Curve::portNote() const
{
    return port() == 1 ? QString() : QStringLiteral(" (S%1%1)").arg(port());
}

void Curve::setLabel(const QString& label)
{
    // A label of blanks alone becomes empty here, and the names below then fall back to the file's
    // or the made name.
    m_label = label.trimmed();
    emit renamed();
}

void Curve::setMadeName(const QString& name, const QString& origin)
{
    if (name == m_madeName && origin == m_madeOrigin)
        return;
    m_madeName = name;
    m_madeOrigin = origin;
    emit renamed();
}

QString Curve::origin() const
{
    return isMadeFromCurves() ? m_madeOrigin : filePath();
}

QString Curve::displayName() const
{
    const QString name = isMadeFromCurves() ? m_madeName : shownFileName(fileNamePart(m_sourceFile));
    return (m_label.isEmpty() ? name : m_label) + portNote() + lineNote();
}

QString Curve::legendName() const
{
    return plainName() + lineNote();
}

QString Curve::plainName() const
{
    const QString name = isMadeFromCurves() ? m_madeName : shownFileName(shortName(m_sourceFile));
    return (m_label.isEmpty() ? name : m_label) + portNote();
}

void Curve::setSource(formats::FileFormat format, std::optional<formats::TableLayout> table)
{
    m_fileFormat = format;
    m_tableLayout = std::move(table);
}

QString Curve::lineNote() const
{
    return m_feedline ? QStringLiteral(" (%1)").arg(feedlineNote(*m_feedline)) : QString();
}

void Curve::replaceSweep(touchstone::Sweep sweep)
{
    replaceSweep(std::make_shared<const touchstone::Sweep>(std::move(sweep)));
}

void Curve::replaceSweep(SharedSweep sweep)
{
    SharedSweep through = shared(sweepThroughLines(*sweep, lineChain(m_feedline, m_systemImpedance)));
    SharedSweep load = shared(loadThroughLine(*sweep, m_feedline, m_systemImpedance));
    // source refers to one of the three sweeps held here, so the points must be worked out before
    // those are moved into the members. For the same reason the left-out rule is asked about
    // through: m_throughLines still belongs to the old sweep.
    const SharedSweep& source = sweepFor(m_quantity, sweep, through, load, m_feedline.has_value());
    SummarisedPoints shown = summarised(
        shownPoints(*source, m_quantity, m_bands, nullptr, leftOutPointsFor(through), m_reference.get()), source);
    m_tally = vswrTally(through ? *through : *sweep);
    m_sweep = std::move(sweep);
    m_throughLines = std::move(through);
    m_loadThroughLine = std::move(load);
    show(std::move(shown));
    emit reflectionChanged();
}

void Curve::takeReading(SharedSweep sweep, const QStringList& comments, std::size_t stoppedAtLine,
                        std::optional<PreparedPoints> prepared)
{
    // Only the quantity and the system impedance are compared, so a curve with a feedline or a
    // reference always works its points out anew. If the user went from VSWR to R and X while the
    // file was being read, the quantities differ and replaceSweep() does the work.
    if (prepared && prepared->quantity == m_quantity && prepared->systemImpedance == m_systemImpedance && !m_feedline &&
        !m_reference) {
        std::vector<chart::IndexRange> emphasis;
        // Worked out before any member changes, since it may run out of memory.
        if (m_quantity == Quantity::Reflection)
            emphasis = pointsInBands(prepared->throughLines ? *prepared->throughLines : *sweep, m_bands);
        if (chart::TLineSeries* reactance = reactanceLine())
            reactance->replacePoints(std::move(prepared->secondLine));
        m_tally = prepared->tally;
        m_sweep = std::move(sweep);
        m_throughLines = std::move(prepared->throughLines);
        m_loadThroughLine.reset();
        ++m_shownRevision;
        m_series.replacePoints(std::move(prepared->line));
        m_series.setEmphasis(std::move(emphasis));
        m_figures.reset();
        emit reflectionChanged();
    } else {
        replaceSweep(std::move(sweep));
    }
    m_comments = comments;
    // Set last because both ways above replace the whole tally, and the line number would be lost.
    m_tally.stoppedAtLine = stoppedAtLine;
}

void Curve::setFeedline(std::optional<CurveFeedline> feedline)
{
    setLines(std::move(feedline), m_systemImpedance);
}

void Curve::setSystemImpedance(std::optional<double> ohms)
{
    setLines(m_feedline, ohms);
}

void Curve::setLines(std::optional<CurveFeedline> feedline, std::optional<double> systemImpedance)
{
    // Works with the arguments, not the members, which keep the old settings until the new points
    // are ready. It starts from m_sweep as read, so settings never add up: going from 10 m to 20 m
    // of line applies 20 m, not 30.
    SharedSweep through = shared(sweepThroughLines(*m_sweep, lineChain(feedline, systemImpedance)));
    SharedSweep load = shared(loadThroughLine(*m_sweep, feedline, systemImpedance));
    const SharedSweep& source = sweepFor(m_quantity, m_sweep, through, load, feedline.has_value());
    SummarisedPoints shown = summarised(
        shownPoints(*source, m_quantity, m_bands, nullptr, leftOutPointsFor(through), m_reference.get()), source);
    m_tally = vswrTally(through ? *through : *m_sweep);
    m_feedline = std::move(feedline);
    m_systemImpedance = systemImpedance;
    m_throughLines = std::move(through);
    m_loadThroughLine = std::move(load);
    show(std::move(shown));
    emit reflectionChanged();
}

const touchstone::Sweep& Curve::loadReflection() const
{
    return reflectionFor(Quantity::ResistanceAndReactance);
}

const touchstone::Sweep& Curve::reflectionFor(Quantity quantity) const
{
    return *sharedReflectionFor(quantity);
}

const SharedSweep& Curve::sharedReflectionFor(Quantity quantity) const
{
    return sweepFor(quantity, m_sweep, m_throughLines, m_loadThroughLine, m_feedline.has_value());
}

std::optional<std::pair<double, double>> Curve::vswrSpan() const
{
    const touchstone::SweepPoints& points = shownReflection().points;
    auto drawn = [](const touchstone::ReflectionPoint& point) {
        return std::isfinite(point.frequency) && touchstone::vswrByRule(point.gamma).has_value();
    };
    const auto first = std::find_if(points.begin(), points.end(), drawn);
    if (first == points.end())
        return std::nullopt;
    // Needs no test of its own: the point found from the front is also met from the back. With
    // VSWR drawable only at 2 and 3 of the frequencies 1, 2, 3, 4 the span is 2 to 3; a single
    // drawable point gives its frequency twice.
    const auto last = std::find_if(points.rbegin(), points.rend(), drawn);
    return std::make_pair(first->frequency, last->frequency);
}

void Curve::setQuantity(Quantity quantity, SharedReference reference)
{
    if (quantity == m_quantity && reference == m_reference)
        return;
    ShownPoints shown =
        shownPoints(reflectionFor(quantity), quantity, m_bands, nullptr, leftOutPoints(), reference.get());
    showAs(quantity, std::move(reference), std::move(shown));
}

ShownPoints Curve::storageFor(Quantity quantity)
{
    ShownPoints storage;
    m_series.takePoints(storage.xs, storage.ys, &storage.breaks);
    if (m_reactance) {
        std::vector<double> frequencies;
        m_reactance->takePoints(frequencies, storage.secondYs);
    } else {
        storage.secondYs.swap(m_spareSecondYs);
    }
    // The points have left the chart by now, so a failure must write them back before it goes on
    // to the caller.
    try {
        prepareStorage(storage, reflectionFor(quantity), quantity, m_bands);
    } catch (...) {
        restore(std::move(storage));
        throw;
    }
    return storage;
}

void Curve::restore(ShownPoints storage)
{
    // The storage held these points and has room for them.
    const SharedSweep& source = sharedReflectionFor(m_quantity);
    // Quantity and reference are still those shown before, as only showAs() changes them, so the
    // old points can be worked out again from the sweep.
    try {
        fillShownPoints(storage, *source, m_quantity, nullptr, leftOutPoints(), m_reference.get());
    } catch (const std::bad_alloc&) {
        // A difference needs memory of its own: the curve shows nothing
        // rather than points of another quantity.
        fillShownPoints(storage, *source, Quantity::ReflectionDifference);
    }
    SummarisedPoints points = summarised(std::move(storage), source);
    if (m_reactance) {
        m_reactance->replacePoints(std::move(points.secondLine));
    } else {
        std::vector<double> values = points.secondLine.ys.takeOwn();
        m_spareSecondYs.swap(values);
    }
    ++m_shownRevision;
    m_series.replacePoints(std::move(points.line));
}

void Curve::showAs(Quantity quantity, SharedReference reference, ShownPoints shown)
{
    showAs(quantity, std::move(reference), summarised(std::move(shown), sharedReflectionFor(quantity)));
}

void Curve::showAs(Quantity quantity, SummarisedPoints shown)
{
    showAs(quantity, m_reference, std::move(shown));
}

void Curve::showAs(Quantity quantity, SharedReference reference, SummarisedPoints shown)
{
    // Must come before show(): reactanceLine() reads m_quantity to decide whether the dashed line
    // is made or removed.
    m_quantity = quantity;
    m_reference = std::move(reference);
    show(std::move(shown));
}

void Curve::setBands(const rf::BandPlan& bands)
{
    m_bands = bands;
    // The plan changes the figures and the thick parts but not the points, so shownRevision()
    // stays as it is.
    m_figures.reset();
    if (m_quantity == Quantity::Reflection)
        m_series.setEmphasis(pointsInBands(shownReflection(), m_bands));
}

QColor Curve::color() const
{
    return m_series.LinePen.color();
}

void Curve::setColor(const QColor& color)
{
    for (chart::TLineSeries* line : lines()) {
        line->SeriesColor = color;
        line->LinePen.setColor(color);
    }
    if (auto* chart = qobject_cast<chart::TChart*>(m_series.parent()))
        chart->update();
}

bool Curve::isVisible() const
{
    return m_series.isVisible();
}

void Curve::setVisible(bool visible)
{
    for (chart::TLineSeries* line : lines())
        line->setVisible(visible);
}

std::vector<chart::TLineSeries*> Curve::lines() const
{
    std::vector<chart::TLineSeries*> all{&m_series};
    if (m_reactance)
        all.push_back(m_reactance);
    return all;
}

void Curve::show(SummarisedPoints shown)
{
    // Comes first, as making the X line may run out of memory, and the series then still has its
    // old points.
    if (chart::TLineSeries* reactance = reactanceLine()) {
        reactance->replacePoints(std::move(shown.secondLine));
    } else {
        std::vector<double> values = shown.secondLine.ys.takeOwn();
        // A vector without memory must not push out the spare kept for the next X line.
        if (values.capacity() > 0)
            m_spareSecondYs.swap(values);
    }
    ++m_shownRevision;
    m_series.replacePoints(std::move(shown.line));
    m_series.setEmphasis(std::move(shown.emphasis));
    m_figures.reset();
}

chart::TLineSeries* Curve::reactanceLine()
{
    auto* chart = qobject_cast<chart::TChart*>(m_series.parent());
    if (!chart)
        return nullptr;
    if (m_quantity != Quantity::ResistanceAndReactance) {
        if (m_reactance)
            chart->RemoveSeries(m_reactance);
        return nullptr;
    }
    if (!m_reactance) {
        auto* line = new chart::TLineSeries(chart);
        // Colour, pen, title and visibility come from the curve's series before the line joins the
        // chart, so a hidden curve gains no visible line; the dashes tell the two apart.
        line->SeriesColor = m_series.SeriesColor;
        line->LinePen = m_series.LinePen;
        line->LinePen.setStyle(Qt::DashLine);
        line->Title = m_series.Title;
        line->setVisible(m_series.isVisible());
        chart->AddSeries(line);
        m_reactance = line;
    }
    return m_reactance;
}

const rf::KeyFigures& Curve::keyFigures()
{
    // show(), setBands() and takeReading() empty m_figures, so the returned reference holds only
    // until one of these runs.
    if (!m_figures) {
        // In this view the series' own values are the VSWR, so they are read in place, the
        // frequencies by their stride. With a reference they would be differences, and in other
        // views another quantity, so the VSWR is then worked out from the sweep.
        if (m_quantity == Quantity::Vswr && !m_reference) {
            const chart::StridedValues xs = m_series.xs().values();
            m_figures = rf::keyFigures(xs.first, xs.stride, m_series.ys().values().first, m_series.Count(), m_bands);
        } else {
            const std::vector<touchstone::VswrPoint> vswr = vswrPoints(shownReflection());
            m_figures = rf::keyFigures(vswr, m_bands);
        }
    }
    return *m_figures;
}

void removeCurve(chart::TChart& chart, chart::TLineSeries* series)
{
    if (!series)
        return;
    const Curve* curve = Curve::of(*series);
    // The list is a copy taken before anything is removed, as the curve ends with its series. A
    // series without a curve is removed as a single line.
    const std::vector<chart::TLineSeries*> lines = curve ? curve->lines() : std::vector<chart::TLineSeries*>{series};
    // The extra lines first: they belong to the curve on the series.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        chart.RemoveSeries(*line);
}

} // namespace app
