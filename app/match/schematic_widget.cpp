#include "app/match/schematic_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace app {

namespace {

// The drawing in units of the font's height, so that it grows with the text.
constexpr double widthUnits = 17.0;
constexpr double heightUnits = 5.4;
constexpr double topUnits = 1.6;
constexpr double bottomUnits = 5.0;
// A series part's length along the wire, a shunt part's across.
constexpr double partUnits = 2.6;

// A part from `a` to `b` (one above the other, or side by side): leads, and
// between them a coil's turns or a capacitor's plates.
void drawPart(QPainter& painter, rf::ElementKind kind, const QPointF& a, const QPointF& b, double unit)
{
    const bool across = a.y() == b.y();
    const QPointF along = (b - a) / (across ? b.x() - a.x() : b.y() - a.y());
    const double length = across ? b.x() - a.x() : b.y() - a.y();
    const QPointF side = across ? QPointF(0, -1) : QPointF(1, 0);
    if (kind == rf::ElementKind::Capacitor) {
        const double gap = 0.3 * unit;
        const QPointF middle = (a + b) / 2;
        const QPointF plate = side * 0.6 * unit;
        painter.drawLine(a, middle - along * gap / 2);
        painter.drawLine(middle + along * gap / 2, b);
        for (const double at : {-gap / 2, gap / 2})
            painter.drawLine(middle + along * at - plate, middle + along * at + plate);
        return;
    }
    const int turns = 4;
    const double lead = 0.2 * length;
    const double turn = (length - 2 * lead) / turns;
    painter.drawLine(a, a + along * lead);
    painter.drawLine(b - along * lead, b);
    QPainterPath coil(a + along * lead);
    for (int i = 0; i < turns; ++i) {
        const QPointF start = a + along * (lead + i * turn);
        // Each turn a half circle bulging to the side.
        const QRectF box = across ? QRectF(start.x(), start.y() - turn / 2, turn, turn)
                                  : QRectF(start.x() - turn / 2, start.y(), turn, turn);
        coil.arcTo(box, across ? 180 : 90, -180);
    }
    painter.drawPath(coil);
}

} // namespace

SchematicWidget::SchematicWidget(const rf::LNetwork& network, const QString& firstText, const QString& secondText,
                                 const QString& sourceText, QWidget* parent)
    : QWidget(parent), m_network(network), m_firstText(firstText), m_secondText(secondText), m_sourceText(sourceText)
{
    setObjectName(QStringLiteral("matchSchematic"));
}

QSize SchematicWidget::sizeHint() const
{
    const double unit = QFontMetricsF(font()).height();
    return QSize(int(widthUnits * unit), int(heightUnits * unit));
}

void SchematicWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    const QFontMetricsF metrics(font());
    const double unit = metrics.height();
    const double top = topUnits * unit;
    const double bottom = bottomUnits * unit;
    const double middle = (top + bottom) / 2;
    const double sourceX = 1.6 * unit;
    const double loadX = (widthUnits - 1.6) * unit;

    // Where each part goes: the part next to the load nearer to it.
    struct Placed {
        rf::MatchElement element;
        QString text;
        bool series;
        double x; // a series part's middle, a shunt part's wire
    };
    std::vector<Placed> parts;
    const bool shuntFirst = m_network.order == rf::MatchOrder::ShuntFirst;
    // A series part's value above the wire keeps clear of the load's name.
    const double nearLoad = loadX - (shuntFirst ? 3.5 : 4.6) * unit;
    const double nearSource = sourceX + 4.4 * unit;
    if (!m_network.second) {
        parts.push_back({m_network.first, m_firstText, !shuntFirst, (sourceX + loadX) / 2});
    } else {
        parts.push_back({m_network.first, m_firstText, !shuntFirst, nearLoad});
        parts.push_back({*m_network.second, m_secondText, shuntFirst, nearSource});
    }

    // The source: a generator with its resistance, the load: a box.
    const double radius = 0.8 * unit;
    painter.drawEllipse(QPointF(sourceX, middle), radius, radius);
    painter.drawText(QRectF(sourceX - radius, middle - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                     QStringLiteral("~"));
    painter.drawLine(QPointF(sourceX, top), QPointF(sourceX, middle - radius));
    painter.drawLine(QPointF(sourceX, middle + radius), QPointF(sourceX, bottom));
    painter.drawText(QPointF(sourceX - radius, top - 0.4 * unit), m_sourceText);
    const QRectF load(loadX - 0.5 * unit, middle - unit, unit, 2 * unit);
    painter.drawRect(load);
    painter.drawLine(QPointF(loadX, top), QPointF(loadX, load.top()));
    painter.drawLine(QPointF(loadX, load.bottom()), QPointF(loadX, bottom));
    const QString loadText = QStringLiteral("Load");
    painter.drawText(QPointF(loadX + 0.5 * unit - metrics.horizontalAdvance(loadText), top - 0.4 * unit), loadText);

    // The wires, the upper one broken where a series part sits.
    painter.drawLine(QPointF(sourceX, bottom), QPointF(loadX, bottom));
    double wireStart = sourceX;
    std::vector<Placed> byPlace = parts;
    std::sort(byPlace.begin(), byPlace.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    for (const Placed& part : byPlace) {
        const double half = partUnits * unit / 2;
        if (part.series) {
            painter.drawLine(QPointF(wireStart, top), QPointF(part.x - half, top));
            drawPart(painter, part.element.kind, QPointF(part.x - half, top), QPointF(part.x + half, top), unit);
            painter.drawText(QRectF(part.x - 2 * half, top - 1.75 * unit, 4 * half, unit), Qt::AlignCenter, part.text);
            wireStart = part.x + half;
        } else {
            const double body = (bottom - top - partUnits * unit) / 2;
            painter.drawLine(QPointF(part.x, top), QPointF(part.x, top + body));
            drawPart(painter, part.element.kind, QPointF(part.x, top + body), QPointF(part.x, bottom - body), unit);
            painter.drawLine(QPointF(part.x, bottom - body), QPointF(part.x, bottom));
            // The value on the side with room: away from the load or source it is near.
            const double baseline = middle + metrics.ascent() / 2 - metrics.descent() / 2;
            if (part.x > (sourceX + loadX) / 2 + unit)
                painter.drawText(QPointF(part.x - unit - metrics.horizontalAdvance(part.text), baseline), part.text);
            else
                painter.drawText(QPointF(part.x + unit, baseline), part.text);
            painter.setBrush(ink);
            for (const double y : {top, bottom})
                painter.drawEllipse(QPointF(part.x, y), 0.15 * unit, 0.15 * unit);
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.drawLine(QPointF(wireStart, top), QPointF(loadX, top));
}

} // namespace app
