#include "app/legend/legend_entry.h"

#include "app/common/native_paths.h"
#include "app/files/curve_read_tally.h"
#include "app/files/series_reload.h"
#include "app/legend/legend_swatch.h"
#include "chart/line_series.h"

#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

constexpr int swatchLeft = 10;
constexpr int swatchWidth = 35;
constexpr int swatchHeight = 4;
constexpr int labelLeft = 50;
constexpr int labelAboveSwatch = 2;

} // namespace

LegendEntry::LegendEntry(const QString& name, const QColor& color, QWidget* parent)
    : m_swatch(new LegendSwatch(color, parent)), m_label(new QLabel(name, parent))
{
    m_swatch->setObjectName(QStringLiteral("legendSwatch"));
    m_swatch->resize(swatchWidth, swatchHeight);
    m_label->setObjectName(QStringLiteral("legendLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->adjustSize();
}

bool LegendEntry::holds(const QObject* widget) const
{
    return widget == m_swatch || widget == m_label;
}

void LegendEntry::moveTo(int top)
{
    m_swatch->move(swatchLeft, top);
    m_label->move(labelLeft, top - labelAboveSwatch);
}

int LegendEntry::depth() const
{
    return std::max(m_swatch->height(), m_label->height() - labelAboveSwatch);
}

void LegendEntry::setCurve(chart::TLineSeries* series, int colorIndex)
{
    m_series = series;
    m_colorIndex = colorIndex;
    m_figures = {};
    m_figuresClearCount = series ? series->clearCount() : 0;
    m_figuresPointCount = 0;
}

chart::TLineSeries* LegendEntry::series() const
{
    return m_series;
}

QString LegendEntry::filePath() const
{
    // A file named on the command line may be relative to the start folder,
    // which the program never leaves.
    const QString file = m_series ? sourceFile(*m_series) : QString();
    if (file.isEmpty())
        return file;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(toPath(file), error);
    return error ? file : fromPath(absolute.lexically_normal());
}

void LegendEntry::setCurveShown(bool shown)
{
    m_shown = shown;
    if (m_series)
        m_series->setVisible(shown);
    m_swatch->setFilled(shown);
    QPalette labelPalette = m_label->parentWidget()->palette();
    if (!shown)
        labelPalette.setColor(QPalette::WindowText, labelPalette.color(QPalette::Disabled, QPalette::WindowText));
    m_label->setPalette(labelPalette);
}

std::optional<touchstone::ReadTally> LegendEntry::readTally() const
{
    return m_series ? app::readTally(*m_series) : std::nullopt;
}

const rf::KeyFigures& LegendEntry::keyFigures()
{
    const std::size_t clearCount = m_series ? m_series->clearCount() : 0;
    const std::size_t count = m_series ? m_series->Count() : 0;
    if (clearCount != m_figuresClearCount || count != m_figuresPointCount) {
        // Read where the points lie, never copied: a copy doubled the
        // memory a curve takes.
        m_figures = m_series ? rf::keyFigures(m_series->xs().data(), m_series->ys().data(), count) : rf::KeyFigures();
        m_figuresClearCount = clearCount;
        m_figuresPointCount = count;
    }
    return m_figures;
}

} // namespace app
