/*
 * Works out, names and stores one curve seen through an L-network. matchedCurveFromFields() turns
 * saved JSON into a recipe, and fields() writes the same JSON, so the keys, units and limits of
 * the two must stay in step. work(), name() and origin() read only the first source and the
 * network, frequency and quality fixed at construction, so one recipe can be worked out again
 * whenever its source changes. The helpers in the unnamed namespace check each JSON value and
 * leave by DerivedError at the first bad one.
 */
#include "app/derived/matched_curve_recipe.h"

#include "app/common/fixed_decimal.h"
#include "app/curves/curve.h"
#include "app/derived/network_text.h"
#include "rf/matched_sweep.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace app {

namespace {

// Enough to tell standard values from worked-out ones, and short in a legend.
constexpr int nameDigits = 3;
// One digit more than in the legend, for the longer lines of origin().
constexpr int originDigits = 4;

// The [[noreturn]] lets the readers below go on after a failed check as if the value were good: no
// call to this comes back.
[[noreturn]] void refuse(const QString& reason)
{
    throw DerivedError(reason.toStdString());
}

// Four significant digits without trailing zeros: 87.256 gives "Q 87.26", or "Q 87,26" with a
// comma, and 200 gives "Q 200". From 10000 up, the 'g' format turns to an exponent.
QString qualityText(double q, char decimalSeparator)
{
    return QStringLiteral("Q ") + QString::number(q, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

// Brings its own leading space, so a part without a given quality adds nothing at all: with only
// the coil's set to 200, a name reads "1.2 µH Q 200 / 330 pF".
QString qualityNote(const rf::MatchElement& element, const rf::PartQuality& quality, char decimalSeparator)
{
    const std::optional<double>& q = element.kind == rf::ElementKind::Inductor ? quality.coil : quality.capacitor;
    return q ? QLatin1Char(' ') + qualityText(*q, decimalSeparator) : QString();
}

// These words are stored in sessions and compared again on reading; changing one makes sessions
// saved with it unreadable.
QString orderKey(rf::MatchOrder order)
{
    return order == rf::MatchOrder::ShuntFirst ? QStringLiteral("shunt-first") : QStringLiteral("series-first");
}

// The value goes out in henries or farads, unscaled: 1.2 µH is stored as "L" with 1.2e-6.
QJsonObject partJson(const rf::MatchElement& element)
{
    return {{QStringLiteral("kind"), element.kind == rf::ElementKind::Inductor ? QStringLiteral("L")
                                                                                 : QStringLiteral("C")},
            {QStringLiteral("value"), element.value}};
}

// A missing key, a number written as a string, zero, a negative and an infinite value all fail
// here, so what passes can go straight into the arithmetic.
bool isPositive(const QJsonValue& value)
{
    return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() > 0.0;
}

// Throws unless both the kind and the value hold; toObject() on anything but an object gives an
// empty one, so looking up "kind" before the isObject() test does no harm.
rf::MatchElement partFrom(const QJsonValue& value)
{
    const QJsonObject part = value.toObject();
    const QString kind = part.value(QStringLiteral("kind")).toString();
    if (!value.isObject() || (kind != QStringLiteral("L") && kind != QStringLiteral("C")))
        refuse(QStringLiteral("each part of the network must have \"kind\" \"L\" or \"C\""));
    if (!isPositive(part.value(QStringLiteral("value"))))
        refuse(QStringLiteral("each part of the network must have a \"value\" above 0, in henries or farads"));
    return {kind == QStringLiteral("L") ? rf::ElementKind::Inductor : rf::ElementKind::Capacitor,
            part.value(QStringLiteral("value")).toDouble()};
}

// A missing key and a null both mean that no quality was given, which origin() calls "ideal"; a
// zero is refused, not taken as ideal.
std::optional<double> qualityFrom(const QJsonObject& fields, const QString& key)
{
    const QJsonValue value = fields.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!isPositive(value))
        refuse(QStringLiteral("\"%1\" must be a number above 0").arg(key));
    return value.toDouble();
}

} // namespace

// Nothing is checked here: a caller must bring a frequency that is finite and above zero, as
// matchedCurveFromFields() makes sure of.
MatchedCurveRecipe::MatchedCurveRecipe(const rf::LNetwork& network, double frequency,
                                       const rf::PartQuality& quality)
    : m_network(network), m_frequency(frequency), m_quality(quality)
{
}

// The network is applied to every point the load has; m_frequency plays no part, as it only
// records where the match was made. Needs at least one source.
touchstone::Sweep MatchedCurveRecipe::work(const std::vector<const Curve*>& sources) const
{
    const touchstone::Sweep& load = sources.front()->loadReflection();
    touchstone::Sweep matched;
    // The result is against the same resistance as the load, the one also given to matchedSweep().
    // The other facts keep their defaults.
    matched.facts.referenceResistance = load.facts.referenceResistance;
    matched.points = rf::matchedSweep(load.points, load.facts.referenceResistance, m_network, m_quality);
    return matched;
}

// The parts are listed from the load toward the source, each with its own quality note.
QString MatchedCurveRecipe::name(const std::vector<const Curve*>& sources, char decimalSeparator) const
{
    QString parts = partText(m_network.first, nameDigits, decimalSeparator) +
                    qualityNote(m_network.first, m_quality, decimalSeparator);
    if (m_network.second)
        parts += QStringLiteral(" / ") + partText(*m_network.second, nameDigits, decimalSeparator) +
                 qualityNote(*m_network.second, m_quality, decimalSeparator);
    return sources.front()->legendName() + QStringLiteral(" + ") + parts;
}

QString MatchedCurveRecipe::origin(const std::vector<const Curve*>& sources, char decimalSeparator) const
{
    // The three texts go into one arg() call, which fills all the places in a single pass: a curve
    // name that holds "%3" is left as it is. Chained calls would replace it.
    QStringList lines{QStringLiteral("Matched at %1 MHz: %2 with %3")
                          .arg(QString::fromStdString(formatFixed(m_frequency, 3, decimalSeparator)),
                               sources.front()->legendName(),
                               placementText(m_network, originDigits, decimalSeparator))};
    // The line appears when at least one quality is given, and the other then reads "ideal":
    // "Coils Q 200, capacitors ideal".
    if (m_quality.coil || m_quality.capacitor) {
        const auto q = [decimalSeparator](const std::optional<double>& value) {
            return value ? qualityText(*value, decimalSeparator) : QStringLiteral("ideal");
        };
        lines << QStringLiteral("Coils %1, capacitors %2").arg(q(m_quality.coil), q(m_quality.capacitor));
    }
    return lines.join(QLatin1Char('\n'));
}

QJsonObject MatchedCurveRecipe::fields() const
{
    // The length of the array tells a lone part from a full network; no empty second entry is
    // written, and the reader would refuse one.
    QJsonArray parts{partJson(m_network.first)};
    if (m_network.second)
        parts.append(partJson(*m_network.second));
    QJsonObject fields{{QStringLiteral("frequency"), m_frequency},
                       {QStringLiteral("network"),
                        QJsonObject{{QStringLiteral("order"), orderKey(m_network.order)},
                                    {QStringLiteral("parts"), parts}}}};
    // An absent key is how "no quality given" is stored; qualityFrom() reads it back the same way.
    if (m_quality.coil)
        fields.insert(QStringLiteral("coilQ"), *m_quality.coil);
    if (m_quality.capacitor)
        fields.insert(QStringLiteral("capacitorQ"), *m_quality.capacitor);
    return fields;
}

std::shared_ptr<const DerivedRecipe> matchedCurveFromFields(const QJsonObject& fields)
{
    const QJsonValue frequency = fields.value(QStringLiteral("frequency"));
    if (!isPositive(frequency))
        refuse(QStringLiteral("\"frequency\" must be a number above 0, in MHz"));
    const QJsonValue networkValue = fields.value(QStringLiteral("network"));
    if (!networkValue.isObject())
        refuse(QStringLiteral("\"network\" must be an object with \"order\" and \"parts\""));
    const QJsonObject network = networkValue.toObject();
    const QString order = network.value(QStringLiteral("order")).toString();
    if (order != orderKey(rf::MatchOrder::ShuntFirst) && order != orderKey(rf::MatchOrder::SeriesFirst))
        refuse(QStringLiteral("\"order\" of the network must be \"shunt-first\" or \"series-first\""));
    const QJsonArray parts = network.value(QStringLiteral("parts")).toArray();
    // Must come before parts[0] is read below: an empty or missing list has no first part.
    if (!network.value(QStringLiteral("parts")).isArray() || parts.isEmpty() || parts.size() > 2)
        refuse(QStringLiteral("\"parts\" of the network must list one or two parts"));
    // The order is one of the two known words by now, so whatever is not shunt-first is
    // series-first.
    rf::LNetwork matched{order == orderKey(rf::MatchOrder::ShuntFirst) ? rf::MatchOrder::ShuntFirst
                                                                       : rf::MatchOrder::SeriesFirst,
                         partFrom(parts[0]), std::nullopt};
    if (parts.size() == 2)
        matched.second = partFrom(parts[1]);
    const rf::PartQuality quality{qualityFrom(fields, QStringLiteral("coilQ")),
                                  qualityFrom(fields, QStringLiteral("capacitorQ"))};
    return std::make_shared<MatchedCurveRecipe>(matched, frequency.toDouble(), quality);
}

} // namespace app
