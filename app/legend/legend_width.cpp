/*
 * Keeps the legend's width within its limits, signals only a real change, and carries it to and
 * from the user's settings.
 */
#include "app/legend/legend_width.h"

#include "app/settings/user_settings.h"

#include <QSettings>

#include <algorithm>

namespace app {

namespace {

const QString widthSetting = QStringLiteral("legend/width");

} // namespace

LegendWidth::LegendWidth(QObject* parent) : QObject(parent) {}

void LegendWidth::setWidth(int width)
{
    width = std::clamp(width, narrowest, widest);
    if (width == m_width)
        return;
    m_width = width;
    emit changed();
}

void LegendWidth::choose(int width)
{
    setWidth(width);
    // The clamped width is stored, not the argument: a drag to 50 is kept as 72.
    userSettings()->setValue(widthSetting, m_width);
}

void LegendWidth::restore()
{
    bool read = false;
    const int width = userSettings()->value(widthSetting).toInt(&read);
    setWidth(read ? width : designed);
}

} // namespace app
