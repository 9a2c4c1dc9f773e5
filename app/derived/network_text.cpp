/*
 * Puts an L-network's parts into words, for legends and descriptions. The functions share one
 * convention: `first` is the part next to the load, `second` the optional one toward the source,
 * and the order says which of them lies across the line.
 */
#include "app/derived/network_text.h"

#include "app/common/si_text.h"

namespace app {

QString partText(const rf::MatchElement& element, int significant, char decimalSeparator)
{
    const QString unit = element.kind == rf::ElementKind::Inductor ? QStringLiteral("H") : QStringLiteral("F");
    return siText(element.value, unit, significant, decimalSeparator);
}

QString partsText(const rf::LNetwork& network, int significant, char decimalSeparator)
{
    QString text = partText(network.first, significant, decimalSeparator);
    if (network.second)
        text += QStringLiteral(" / ") + partText(*network.second, significant, decimalSeparator);
    return text;
}

// The order fixes both places at once: a first part across the load puts the second in series, and
// a first part in series puts the second across the source side. A lone part ends the text after
// its own place.
QString placementText(const rf::LNetwork& network, int significant, char decimalSeparator)
{
    const QString first = partText(network.first, significant, decimalSeparator);
    const bool shuntFirst = network.order == rf::MatchOrder::ShuntFirst;
    QString text = first + (shuntFirst ? QStringLiteral(" across the load") : QStringLiteral(" in series with the load"));
    if (network.second)
        text += QStringLiteral(", then %1 %2")
                    .arg(partText(*network.second, significant, decimalSeparator),
                         shuntFirst ? QStringLiteral("in series toward the source")
                                    : QStringLiteral("across the source side"));
    return text;
}

QString orderText(const rf::LNetwork& network)
{
    const bool shuntFirst = network.order == rf::MatchOrder::ShuntFirst;
    // With one part there is no "first", so the text says where it sits instead.
    if (!network.second)
        return shuntFirst ? QStringLiteral("Across the load") : QStringLiteral("In series");
    return shuntFirst ? QStringLiteral("Shunt first") : QStringLiteral("Series first");
}

} // namespace app
