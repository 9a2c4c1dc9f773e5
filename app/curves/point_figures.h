#pragma once

#include <QString>

#include <complex>
#include <optional>
#include <vector>

namespace rf {
class ReflectionInterpolation;
}

namespace app {

class Curve;

// What a curve shows at one frequency (MHz): the load's own reflection
// against the file's resistance, and the same against the system impedance
// as the curve shows it; either none where the curve does not reach there.
struct PointReading {
    double frequency = 0.0;
    std::optional<std::complex<double>> load;
    double loadResistance = 50.0;
    std::optional<std::complex<double>> shown;
    double shownResistance = 50.0;
    // False for a file of SWR alone, whose reflection is |S11| alone.
    bool phaseKnown = true;
};

// `curve` at `frequency`, read between its points as a marker reads it:
// `load` reads the curve's loadReflection().
PointReading pointReadingAt(const Curve& curve, const rf::ReflectionInterpolation& load, double frequency);
// At a point of the curve's loadReflection() itself.
PointReading pointReadingOf(const Curve& curve, std::size_t point);

// One of the figures a point shows: its name and unit, the decimals it is
// shown with, and its value, none where it has no finite value or does not
// apply. R, X, |Z|, Q, Rp, Xp, L and C are the load's own, whatever the
// system impedance; VSWR, return loss, phase, |Γ|, mismatch loss and
// reflected power are as shown.
struct PointFigure {
    // As the companion's --columns names it.
    QString key;
    QString name;
    bool dependsOnSystemImpedance;
    // In the header's brackets; none for a ratio.
    QString unit;
    int decimals;
    std::optional<double> (*value)(const PointReading& reading);

    // "Return loss against 75 Ω (dB)"; `against` is " against 75 Ω" or empty.
    QString header(const QString& against) const;
};

// vswr, rl, r, x, absz, phase, q, rp, xp, ls, cs, lp, cp, gamma, ml and
// refl, in that order.
const std::vector<PointFigure>& pointFigures();
// The figure of `key`; there is one for each key above.
const PointFigure& pointFigure(const QString& key);

} // namespace app
