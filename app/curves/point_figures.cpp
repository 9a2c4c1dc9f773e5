/*
 * Reads what a curve shows at one frequency or point and works the figures out of it. readingOf()
 * gathers the load's reflection, the shown reflection and their resistances in a PointReading;
 * each entry of pointFigures() holds a function that takes such a reading and gives one value. The
 * templates fit the rf functions to that signature and settle which of the two reflections a
 * figure uses. A missing reflection comes out as a missing value.
 */
#include "app/curves/point_figures.h"

#include "app/curves/curve.h"
#include "rf/analyser_quantities.h"
#include "rf/impedance.h"
#include "rf/reflection_interpolation.h"
#include "rf/reflection_quantities.h"

#include <algorithm>
#include <stdexcept>

namespace app {

namespace {

using Value = std::optional<double>;

// A file of SWR alone has no impedance to speak of.
template <Value (*quantity)(std::complex<double>, double)>
Value ofLoad(const PointReading& reading)
{
    // The quantity is a template argument, so that each instance is a plain function whose address
    // fits PointFigure::value; a capturing lambda would not.
    return reading.load && reading.phaseKnown ? quantity(*reading.load, reading.loadResistance) : std::nullopt;
}

// For inductance and capacitance, which follow from a reactance only once the frequency is known.
template <Value (*quantity)(std::complex<double>, double, double)>
Value ofLoadAt(const PointReading& reading)
{
    return reading.load && reading.phaseKnown ? quantity(*reading.load, reading.loadResistance, reading.frequency)
                                              : std::nullopt;
}

template <Value (*quantity)(std::complex<double>)>
Value ofShown(const PointReading& reading)
{
    // Phase is not checked here, so a figure that depends on it needs a wrapper such as
    // phaseShown().
    return reading.shown ? quantity(*reading.shown) : std::nullopt;
}

Value phaseShown(const PointReading& reading)
{
    return reading.phaseKnown ? ofShown<rf::phaseDegrees>(reading) : std::nullopt;
}

PointReading readingOf(const Curve& curve, double frequency, const std::optional<std::complex<double>>& load)
{
    PointReading reading;
    reading.frequency = frequency;
    reading.load = load;
    // The resistances and the phase flag are filled in even where the curve has no reflection to
    // give.
    reading.loadResistance = curve.loadReflection().facts.referenceResistance;
    reading.shownResistance = curve.shownReflection().facts.referenceResistance;
    reading.phaseKnown = curve.loadReflection().facts.phaseKnown;
    if (load)
        reading.shown = rf::rereferenced(*load, reading.loadResistance, reading.shownResistance);
    return reading;
}

} // namespace

PointReading pointReadingAt(const Curve& curve, const rf::ReflectionInterpolation& load, double frequency)
{
    // The reflection and the resistance it is paired with have to come from the same sweep, so
    // `load` must be built over this curve's loadReflection().
    return readingOf(curve, frequency, load.at(frequency));
}

PointReading pointReadingOf(const Curve& curve, std::size_t point)
{
    // The index counts the load's points; the shown sweep may have fewer, as points can be dropped
    // on the way through a chain.
    const touchstone::ReflectionPoint& at = curve.loadReflection().points.at(point);
    return readingOf(curve, at.frequency, at.gamma);
}

QString PointFigure::header(const QString& against) const
{
    // `against` brings its own leading space and is appended as it stands. R does not depend on
    // the system impedance, so its header stays "R (ohm)" whatever is passed.
    QString text = name;
    if (dependsOnSystemImpedance)
        text += against;
    if (!unit.isEmpty())
        text += QStringLiteral(" (%1)").arg(unit);
    return text;
}

const std::vector<PointFigure>& pointFigures()
{
    const QString ohm = QStringLiteral("ohm");
    const QString microhenry = QStringLiteral("\u00b5H");
    const QString picofarad = QStringLiteral("pF");
    // Built once, on the first call, and kept until the program ends, so references to its entries
    // stay valid. In each row the flag has to agree with the function: true beside ofShown and
    // phaseShown, false beside ofLoad and ofLoadAt, or a header would name a resistance the value
    // was not worked out against.
    static const std::vector<PointFigure> figures = {
        {QStringLiteral("vswr"), QStringLiteral("VSWR"), true, {}, 2, ofShown<rf::vswr>},
        {QStringLiteral("rl"), QStringLiteral("Return loss"), true, QStringLiteral("dB"), 2, ofShown<rf::returnLoss>},
        {QStringLiteral("r"), QStringLiteral("R"), false, ohm, 2, ofLoad<rf::resistance>},
        {QStringLiteral("x"), QStringLiteral("X"), false, ohm, 2, ofLoad<rf::reactance>},
        {QStringLiteral("absz"), QStringLiteral("|Z|"), false, ohm, 2, ofLoad<rf::impedanceMagnitude>},
        {QStringLiteral("phase"), QStringLiteral("Phase"), true, QStringLiteral("\u00b0"), 2, phaseShown},
        {QStringLiteral("q"), QStringLiteral("Q"), false, {}, 2, ofLoad<rf::qualityFactor>},
        {QStringLiteral("rp"), QStringLiteral("Rp"), false, ohm, 2, ofLoad<rf::parallelResistance>},
        {QStringLiteral("xp"), QStringLiteral("Xp"), false, ohm, 2, ofLoad<rf::parallelReactance>},
        {QStringLiteral("ls"), QStringLiteral("Ls"), false, microhenry, 3, ofLoadAt<rf::seriesInductance>},
        {QStringLiteral("cs"), QStringLiteral("Cs"), false, picofarad, 1, ofLoadAt<rf::seriesCapacitance>},
        {QStringLiteral("lp"), QStringLiteral("Lp"), false, microhenry, 3, ofLoadAt<rf::parallelInductance>},
        {QStringLiteral("cp"), QStringLiteral("Cp"), false, picofarad, 1, ofLoadAt<rf::parallelCapacitance>},
        {QStringLiteral("gamma"), QStringLiteral("|\u0393|"), true, {}, 3, ofShown<rf::reflectionMagnitude>},
        {QStringLiteral("ml"), QStringLiteral("Mismatch loss"), true, QStringLiteral("dB"), 3, ofShown<rf::mismatchLoss>},
        {QStringLiteral("refl"), QStringLiteral("Reflected power"), true, QStringLiteral("%"), 1,
         ofShown<rf::reflectedPowerPercent>},
    };
    return figures;
}

const PointFigure& pointFigure(const QString& key)
{
    const std::vector<PointFigure>& figures = pointFigures();
    const auto found =
        std::find_if(figures.begin(), figures.end(), [&key](const PointFigure& figure) { return figure.key == key; });
    // An unknown key counts as a programming error. The match is exact, upper and lower case
    // included, so a key typed by a user needs checking before it gets here.
    if (found == figures.end())
        throw std::logic_error("no figure " + key.toStdString());
    return *found;
}

} // namespace app
