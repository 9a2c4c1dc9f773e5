#pragma once

#include "app/derived/derived_recipe.h"
#include "rf/l_network.h"

#include <memory>

namespace app {

inline const QString matchedCurveKind = QStringLiteral("match");

// The matched curve: one source curve's load with an L-network between it
// and the source, over the whole sweep. Kept as the frequency it was matched
// at, the network and the parts' quality.
class MatchedCurveRecipe : public DerivedRecipe {
public:
    // `frequency` in MHz, finite and above zero.
    MatchedCurveRecipe(const rf::LNetwork& network, double frequency, const rf::PartQuality& quality);

    const rf::LNetwork& network() const { return m_network; }
    double frequency() const { return m_frequency; }
    const rf::PartQuality& quality() const { return m_quality; }

    QString kind() const override { return matchedCurveKind; }
    QString kindName() const override { return QStringLiteral("matched curve"); }
    std::size_t sourceCount() const override { return 1; }
    touchstone::Sweep work(const std::vector<const Curve*>& sources) const override;
    QString name(const std::vector<const Curve*>& sources, char decimalSeparator) const override;
    QString origin(const std::vector<const Curve*>& sources, char decimalSeparator) const override;
    QJsonObject fields() const override;

private:
    rf::LNetwork m_network;
    double m_frequency;
    rf::PartQuality m_quality;
};

// Throws DerivedError naming the field at fault.
std::shared_ptr<const DerivedRecipe> matchedCurveFromFields(const QJsonObject& fields);

} // namespace app
