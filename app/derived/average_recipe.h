#pragma once

#include "app/derived/derived_recipe.h"

#include <memory>

namespace app {

inline const QString averageKind = QStringLiteral("average");

// The average of several sweeps of one load: at the first source's
// frequencies, the mean of every source's S11 as it shows it (through its
// feedline, against the system impedance), each read there as a marker reads
// it and taken against the first's resistance, only where every source
// reaches (rf::averageOfSweeps). Kept as the number of curves it averages.
class AverageRecipe : public DerivedRecipe {
public:
    // Two curves or more.
    explicit AverageRecipe(std::size_t count);

    QString kind() const override { return averageKind; }
    QString kindName() const override { return QStringLiteral("average"); }
    std::size_t sourceCount() const override { return m_count; }
    // Throws DerivedError where the sources share no frequency, or one of
    // them holds SWR alone, without the phase a mean of reflections needs.
    touchstone::Sweep work(const std::vector<const Curve*>& sources) const override;
    // "Average of 3".
    QString name(const std::vector<const Curve*>& sources, char decimalSeparator) const override;
    // "Average of 3: dipole 1, dipole 2, dipole 3".
    QString origin(const std::vector<const Curve*>& sources, char decimalSeparator) const override;
    QJsonObject fields() const override;

private:
    std::size_t m_count;
};

// Throws DerivedError naming the field at fault.
std::shared_ptr<const DerivedRecipe> averageFromFields(const QJsonObject& fields);

} // namespace app
