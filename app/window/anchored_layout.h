#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace app {

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// Rounds to the nearest integer, halves to even, as the designed layout is scaled.
int scaleDesignValue(int designValue, double factor);

// Places a window's children from a layout designed at 120 pixels per inch:
// scaled once to the screen, then kept at their scaled distance to the edges
// they are anchored to whenever the window is resized.
class AnchoredLayout {
public:
    explicit AnchoredLayout(double screenDpi);

    double factor() const { return m_factor; }
    QSize scaledSize(const QSize& designSize) const;

    void setDesignClientSize(const QSize& designSize);
    void add(QWidget* control, const QRect& designRect, int anchors);
    // Moves and stretches every control for the given client size.
    void apply(const QSize& clientSize) const;

private:
    struct Item {
        QWidget* control;
        QRect scaledRect;
        int anchors;
    };

    double m_factor;
    QSize m_scaledClientSize;
    std::vector<Item> m_items;
};

} // namespace app
