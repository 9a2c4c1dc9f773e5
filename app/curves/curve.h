#pragma once

#include "app/curves/curve_feedline.h"
#include "app/curves/prepared_points.h"
#include "app/curves/shown_points.h"
#include "formats/file_format.h"
#include "formats/table_layout.h"
#include "rf/band_plan.h"
#include "rf/key_figures.h"
#include "touchstone/read_tally.h"
#include "touchstone/sweep.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace chart {
class TChart;
class TLineSeries;
} // namespace chart

namespace app {

// One loaded curve: the file it came from, its sweep (every point as read,
// the complex reflection against the file's reference resistance), which
// port's reflection that is, and the points its chart series shows, worked
// out from the sweep. It lives on its series, which owns it, so it goes
// wherever the series goes and ends with it. Everything about a curve that is
// not drawing reads it here, never the series' points.
//
// A curve may draw a second line on the chart (X beside R); that line is the
// curve's too: it follows the curve's visibility and goes with it
// (removeCurve()), and it never counts as a curve of its own.
//
// A feedline removed or added and a system impedance are applied to the
// sweep as read, giving shownReflection(), which shownPoints() turns into
// points; sweep() stays as read so that every setting can be undone, and
// both settings stay through a reload and a port switch.
//
// R, X and |Z| are read from loadReflection(), the load's own, whatever the
// system impedance.
//
// A curve made from other curves (see app/derived/) has no file: it goes by
// the name and origin its maker gives it.
//
// The curve's sweeps never change once made; a new reading or setting makes
// new ones. The chart's lines read their frequencies (and on the Smith
// chart the reflection) straight from them and share them, so each point
// is kept once, and a line never outlives what it reads.
class Curve : public QObject {
    Q_OBJECT
public:
    // A new curve for `series`, which owns it; its sweep is empty.
    static Curve* create(chart::TLineSeries& series, const QString& sourceFile, int port = 1);
    // The curve of `series`; null for a series without one.
    static Curve* of(const chart::TLineSeries& series);

    // As the user named it; may be relative to the start folder. Empty for
    // a curve made from other curves.
    const QString& sourceFile() const { return m_sourceFile; }
    // The same made absolute, as the program never leaves the start folder.
    QString filePath() const;
    bool isMadeFromCurves() const { return m_sourceFile.isEmpty(); }
    // For a curve made from others: `name` shows where a file's name would,
    // `origin` (what it is made of) where a file's path would.
    void setMadeName(const QString& name, const QString& origin);
    const QString& madeName() const { return m_madeName; }
    // The file's path, or what a curve made from others is made of.
    QString origin() const;
    // " (S22)" and so on where the curve is not S11, else empty.
    QString portNote() const;
    // " (-20 m RG-213/U)" for a curve with a feedline, else empty.
    QString lineNote() const;
    // The user's name for the curve; empty for none.
    const QString& label() const { return m_label; }
    // Blanks around the name are dropped; an empty one gives the file's
    // name back.
    void setLabel(const QString& label);
    // The label, else the file's name, with the port note and the feedline's note.
    QString displayName() const;
    // The same, the file's name without its extension, as the legend shows it.
    QString legendName() const;
    // The label, else the file's name without extension, with its port note,
    // for a file name.
    QString plainName() const;
    // What the file was read as, and for a table the columns it was read by,
    // which a reload and a session read it by again.
    formats::FileFormat fileFormat() const { return m_fileFormat; }
    const std::optional<formats::TableLayout>& tableLayout() const { return m_tableLayout; }
    void setSource(formats::FileFormat format, std::optional<formats::TableLayout> table);
    // The "!" lines before the file's data at its last reading.
    const QStringList& comments() const { return m_comments; }
    void setComments(const QStringList& comments) { m_comments = comments; }

    const touchstone::Sweep& sweep() const { return *m_sweep; }
    int port() const { return m_sweep->facts.port; }
    // The reflection the curve shows, against its reference resistance:
    // what the chart, the figures and every output read.
    const touchstone::Sweep& shownReflection() const { return m_throughLines ? *m_throughLines : *m_sweep; }
    // What the VSWR curve does with the points its rule leaves out: joined
    // for the file as read, gaps through lines, against a system impedance
    // and in a curve made from others, which is no file as read.
    LeftOutPoints leftOutPoints() const { return leftOutPointsFor(m_throughLines); }

    // The load's own reflection: through the feedline, against the file's
    // reference resistance, never against the system impedance.
    const touchstone::Sweep& loadReflection() const;
    // What `quantity` is worked out of: loadReflection() for R, X and |Z|,
    // else shownReflection().
    const touchstone::Sweep& reflectionFor(Quantity quantity) const;
    // The same shared, for lines that read it.
    const SharedSweep& sharedReflectionFor(Quantity quantity) const;

    const std::optional<CurveFeedline>& feedline() const { return m_feedline; }
    // Ohms; none: the file's own reference resistance.
    std::optional<double> systemImpedance() const { return m_systemImpedance; }
    // Each shows the curve anew in one step: lack of memory (std::bad_alloc)
    // leaves it as it was.
    void setFeedline(std::optional<CurveFeedline> feedline);
    void setSystemImpedance(std::optional<double> ohms);
    // The first and last drawable frequency of the VSWR curve, as the
    // frequency axis takes them whatever the quantity shown; none without.
    std::optional<std::pair<double, double>> vswrSpan() const;

    Quantity quantity() const { return m_quantity; }
    // The reference the curve shows its difference to, in the quantity it
    // shows; none: the quantity itself.
    const SharedReference& reference() const { return m_reference; }
    // Shows `quantity`, against `reference` when given one; F5, a feedline,
    // a port switch keep both.
    void setQuantity(Quantity quantity, SharedReference reference);
    // setQuantity() with the points already worked out by shownPoints() of
    // reflectionFor(quantity) against the reference, say on another thread;
    // cannot fail but for lack of memory for the X line.
    void showAs(Quantity quantity, SharedReference reference, ShownPoints shown);
    // The same with the lines summarised already.
    void showAs(Quantity quantity, SharedReference reference, SummarisedPoints shown);
    // The same against the reference the curve has, for lines worked out
    // elsewhere (the time domain's).
    void showAs(Quantity quantity, SummarisedPoints shown);
    // The memory of the points shown now (the X line's too, kept while
    // other quantities show), taken off the chart and prepared for
    // `quantity` (prepareStorage()), to be filled on any thread and handed to
    // showAs(). Until then the curve's lines are empty. Throws
    // std::bad_alloc, leaving the curve as it was.
    ShownPoints storageFor(Quantity quantity);
    // Gives storage from storageFor() back, filled or not: the points the
    // curve showed are written into it again.
    void restore(ShownPoints storage);
    // The band plan in use: the Smith chart draws the points in its bands
    // thicker, and the key figures are given for its bands.
    const rf::BandPlan& bands() const { return m_bands; }
    void setBands(const rf::BandPlan& bands);

    QColor color() const;
    // Draws every line of the curve in `color`.
    void setColor(const QColor& color);

    bool isVisible() const;
    // Shows or hides every line of the curve.
    void setVisible(bool visible);
    // The curve's lines on the chart: its series first.
    std::vector<chart::TLineSeries*> lines() const;

    // Puts a sweep read elsewhere (a reload, another port) in place and shows
    // it, in one step: the new points are worked out whole first, so lack of
    // memory (std::bad_alloc) leaves the curve as it was.
    void replaceSweep(touchstone::Sweep sweep);
    void replaceSweep(SharedSweep sweep);
    // A whole reading done elsewhere, the points before any bad line shown:
    // `stoppedAtLine` is the bad line it ended at, 0 for none. `prepared`
    // points are shown as they are when they were worked out for what the
    // curve shows now, else the points are worked out here. Lack of memory (std::bad_alloc) while
    // working them out leaves the curve as it was.
    void takeReading(SharedSweep sweep, const QStringList& comments, std::size_t stoppedAtLine,
                     std::optional<PreparedPoints> prepared = std::nullopt);

    // Goes up each time the curve's lines take new points (a new sweep, a
    // feedline, another quantity): what was worked out of it before is old.
    std::uint64_t shownRevision() const { return m_shownRevision; }

    // What the last reading found: the points the VSWR rule ruled on and
    // left out, and the line a reading stopped at.
    const touchstone::ReadTally& readTally() const { return m_tally; }

    // The key figures of the VSWR curve for bands(), worked out once per
    // sweep and plan from the points the series shows in the VSWR view, read
    // where they lie.
    const rf::KeyFigures& keyFigures();

signals:
    // The sweep, its port or its feedline changed: loadReflection() is
    // another. Curves made from this one work themselves out again.
    void reflectionChanged();
    // The label or the name changed.
    void renamed();

private:
    Curve(chart::TLineSeries& series, const QString& sourceFile, int port);
    // Moves points worked out of m_sweep onto the series; cannot fail but
    // for lack of memory for a new X line.
    void show(SummarisedPoints shown);
    // The dashed line of X while R and X show, else none.
    chart::TLineSeries* reactanceLine();
    void setLines(std::optional<CurveFeedline> feedline, std::optional<double> systemImpedance);
    LeftOutPoints leftOutPointsFor(const SharedSweep& throughLines) const
    {
        return isMadeFromCurves() ? LeftOutPoints::Gap : leftOutPointsOf(throughLines);
    }

    chart::TLineSeries& m_series;
    QString m_sourceFile;
    QString m_madeName;
    QString m_madeOrigin;
    QString m_label;
    QStringList m_comments;
    formats::FileFormat m_fileFormat = formats::FileFormat::Touchstone;
    std::optional<formats::TableLayout> m_tableLayout;
    SharedSweep m_sweep; // never null
    std::optional<CurveFeedline> m_feedline;
    std::optional<double> m_systemImpedance;
    // m_sweep through the feedline and against the system impedance; none
    // while they leave it as read.
    SharedSweep m_throughLines;
    // m_sweep through the feedline alone, while a system impedance makes
    // that another sweep than both m_sweep and m_throughLines.
    SharedSweep m_loadThroughLine;
    touchstone::ReadTally m_tally;
    std::optional<rf::KeyFigures> m_figures;
    Quantity m_quantity = Quantity::Vswr;
    SharedReference m_reference;
    rf::BandPlan m_bands;
    QPointer<chart::TLineSeries> m_reactance;
    // The X line's memory while no X line shows, for the next switch to it.
    std::vector<double> m_spareSecondYs;
    std::uint64_t m_shownRevision = 0;
};

// Removes the curve of `series` from `chart` with all its lines; a series
// not on the chart is left alone.
void removeCurve(chart::TChart& chart, chart::TLineSeries* series);

} // namespace app
