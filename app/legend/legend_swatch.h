#pragma once

#include <QColor>
#include <QWidget>

namespace app {

// The short bar in a curve's colour at the left of a legend entry: solid
// while the curve is shown, only its outline while it is hidden. The colour
// is the palette's window colour.
class LegendSwatch : public QWidget {
    Q_OBJECT
public:
    LegendSwatch(const QColor& color, QWidget* parent);

    QColor color() const;
    void setColor(const QColor& color);
    bool isFilled() const { return m_filled; }
    void setFilled(bool filled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_filled = true;
};

} // namespace app
