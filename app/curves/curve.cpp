#include "app/curves/curve.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"
#include "chart/line_series.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/touchstone_error.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace app {

Curve::Curve(chart::TLineSeries& series, const QString& sourceFile, int port)
    : QObject(&series), m_series(series), m_sourceFile(sourceFile)
{
    m_sweep.facts.port = port;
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
    const std::filesystem::path absolute = std::filesystem::absolute(toPath(m_sourceFile), error);
    return error ? m_sourceFile : fromPath(absolute.lexically_normal());
}

QString Curve::portNote() const
{
    return port() == 1 ? QString() : QStringLiteral(" (S%1%1)").arg(port());
}

QString Curve::displayName() const
{
    return shownFileName(fileNamePart(m_sourceFile)) + portNote();
}

QString Curve::legendName() const
{
    return shownFileName(shortName(m_sourceFile)) + portNote();
}

void Curve::read(const touchstone::TextLines& lines, const touchstone::NumberFormat& format)
{
    std::optional<touchstone::Error> stopped;
    try {
        touchstone::readSweep(lines, format, port(), m_sweep);
    } catch (const touchstone::Error& error) {
        if (error.line() == 0)
            throw;
        stopped = error;
    }
    try {
        show(shownPoints(m_sweep));
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
    if (stopped) {
        m_tally.stoppedAtLine = stopped->line();
        throw *stopped;
    }
}

void Curve::replaceSweep(touchstone::Sweep sweep)
{
    ShownPoints shown = shownPoints(sweep);
    m_sweep = std::move(sweep);
    show(std::move(shown));
}

void Curve::show(ShownPoints shown)
{
    m_series.replacePoints(std::move(shown.xs), std::move(shown.ys));
    m_tally = shown.tally;
    m_figures.reset();
}

const rf::KeyFigures& Curve::keyFigures()
{
    if (!m_figures)
        m_figures = rf::keyFigures(m_series.xs().data(), m_series.ys().data(), m_series.Count());
    return *m_figures;
}

} // namespace app
