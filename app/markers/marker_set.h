#pragma once

#include <QColor>
#include <QObject>

#include <optional>
#include <vector>

namespace app {

struct Marker {
    int number; // 1 ... 8
    // MHz; in the time-domain view's set, the place across in its unit.
    double frequency;
};

// The markers the user placed, each at a frequency, numbered 1 to 8: a new
// one takes the lowest free number. Kept by frequency alone, so zoom, pan,
// views and reloads leave them where they are.
class MarkerSet : public QObject {
    Q_OBJECT
public:
    static constexpr int maximum = 8;

    explicit MarkerSet(QObject* parent = nullptr);

    // In number order.
    const std::vector<Marker>& markers() const { return m_markers; }
    bool isEmpty() const { return m_markers.empty(); }
    bool isFull() const { return m_markers.size() >= std::size_t(maximum); }

    // The new marker's number; none when all eight are placed or the
    // frequency is not finite.
    std::optional<int> add(double frequency);
    void move(int number, double frequency);
    void remove(int number);
    void clear();

signals:
    void changed();
    void added(int number);

private:
    std::vector<Marker> m_markers;
};

// Each number's own colour.
QColor markerColor(int number);

} // namespace app
