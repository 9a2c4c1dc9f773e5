#include "app/import/remembered_layouts.h"

#include "app/settings/user_settings.h"

#include <QSettings>
#include <QStringList>

namespace app {

namespace {

// Each entry is the layout's text, a tab, then the header line: the text
// holds no tab, the header may.
const QString layoutsKey = QStringLiteral("tables/layouts");

QString headerOf(const QString& entry)
{
    return entry.mid(entry.indexOf(QLatin1Char('\t')) + 1);
}

} // namespace

std::optional<formats::TableLayout> rememberedLayout(const QString& headerLine)
{
    for (const QString& entry : userSettings()->value(layoutsKey).toStringList()) {
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        if (tab < 0 || headerOf(entry) != headerLine)
            continue;
        try {
            return formats::parseTableLayout(entry.left(tab).toStdString());
        } catch (const formats::LayoutError&) {
            // Settings edited by hand: as if nothing were remembered.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void rememberLayout(const QString& headerLine, const formats::TableLayout& layout)
{
    const auto settings = userSettings();
    QStringList entries = settings->value(layoutsKey).toStringList();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&headerLine](const QString& entry) { return headerOf(entry) == headerLine; }),
                  entries.end());
    entries.prepend(QString::fromStdString(formats::tableLayoutText(layout)) + QLatin1Char('\t') + headerLine);
    settings->setValue(layoutsKey, entries.mid(0, maxRememberedLayouts));
}

} // namespace app
