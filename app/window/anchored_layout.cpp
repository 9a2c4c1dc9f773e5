/*
 * Turns a layout given in design units into the geometry of real controls. Rectangles and the
 * client size are scaled once, as they are handed in, and apply() works each control's place out
 * of these stored values and the current client size, so rounding does not add up over many
 * resizes. The design client size has to be set before apply(), which measures the right and
 * bottom distances from it.
 */
#include "app/window/anchored_layout.h"

#include <QWidget>

#include <cmath>

namespace app {

namespace {
constexpr double designDpi = 120.0;
}

int scaleDesignValue(int designValue, double factor)
{
    // At 96 dpi the factor is 0.8, so a design width of 94 gives 75.2 and then 75.
    return static_cast<int>(std::nearbyint(designValue * factor));
}

AnchoredLayout::AnchoredLayout(double screenDpi) : m_factor(screenDpi / designDpi) {}

QSize AnchoredLayout::scaledSize(const QSize& designSize) const
{
    return {scaleDesignValue(designSize.width(), m_factor), scaleDesignValue(designSize.height(), m_factor)};
}

void AnchoredLayout::setDesignClientSize(const QSize& designSize)
{
    m_scaledClientSize = scaledSize(designSize);
}

void AnchoredLayout::add(QWidget* control, const QRect& designRect, int anchors)
{
    const QRect scaled(scaleDesignValue(designRect.left(), m_factor), scaleDesignValue(designRect.top(), m_factor),
                       scaleDesignValue(designRect.width(), m_factor),
                       scaleDesignValue(designRect.height(), m_factor));
    m_items.push_back({control, scaled, anchors});
}

namespace {

// One direction of an anchored control: where it starts and how long it is.
std::pair<int, int> place(int start, int length, int designClient, int client, bool nearAnchor, bool farAnchor)
{
    // The gap beyond the control's far edge: start 1302 and length 94 in 1411 leave 15. Anchored
    // only at the far side in a client of 1500, the control starts at 1500 - 15 - 94 = 1391.
    const int farDistance = designClient - (start + length);
    if (nearAnchor && farAnchor)
        return {start, client - farDistance - start};
    if (farAnchor)
        return {client - farDistance - length, length};
    return {start, length};
}

} // namespace

void AnchoredLayout::apply(const QSize& clientSize) const
{
    for (const Item& item : m_items) {
        const auto [left, width] = place(item.scaledRect.left(), item.scaledRect.width(), m_scaledClientSize.width(),
                                         clientSize.width(), item.anchors & AnchorLeft, item.anchors & AnchorRight);
        const auto [top, height] = place(item.scaledRect.top(), item.scaledRect.height(),
                                         m_scaledClientSize.height(), clientSize.height(), item.anchors & AnchorTop,
                                         item.anchors & AnchorBottom);
        item.control->setGeometry(left, top, width, height);
    }
}

} // namespace app
