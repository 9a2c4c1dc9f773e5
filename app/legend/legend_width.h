#pragma once

#include <QObject>

namespace app {

// How wide the user wants the legend, in device pixels at 96 dpi (the
// window scales it to its screen): 144, as designed, until the user drags
// it otherwise; kept in the user's settings.
class LegendWidth : public QObject {
    Q_OBJECT
public:
    static constexpr int designed = 144;
    // Narrower, a name would be little more than its "…".
    static constexpr int narrowest = 72;
    static constexpr int widest = 2000;

    explicit LegendWidth(QObject* parent = nullptr);

    int width() const { return m_width; }
    // For what shows now (a session): kept within narrowest ... widest.
    void setWidth(int width);
    // As the user drags it: kept in the settings too.
    void choose(int width);
    // The width kept in the settings; the designed one without.
    void restore();

signals:
    void changed();

private:
    int m_width = designed;
};

} // namespace app
