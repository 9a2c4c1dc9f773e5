/*
 * Averages the reflections several curves show into one sweep and words the result's name and
 * origin. The arithmetic is left to rf::averageOfSweeps(); unusable sources are refused before
 * that call and an empty result after it, both as DerivedError. The count that fields() writes is
 * what averageFromFields() reads back, so both use countField.
 */
#include "app/derived/average_recipe.h"

#include "app/curves/curve.h"
#include "rf/sweep_average.h"

#include <QStringList>

#include <cmath>

namespace app {

namespace {

const QString countField = QStringLiteral("count");

} // namespace

AverageRecipe::AverageRecipe(std::size_t count) : m_count(count) {}

touchstone::Sweep AverageRecipe::work(const std::vector<const Curve*>& sources) const
{
    std::vector<const touchstone::Sweep*> sweeps;
    for (const Curve* source : sources) {
        // One source without phase fails the whole average rather than being skipped, so the
        // result never covers fewer curves than its name counts.
        if (!source->shownReflection().facts.phaseKnown)
            throw DerivedError(QStringLiteral("\"%1\" holds SWR alone, without the phase an average of reflections "
                                              "needs")
                                   .arg(source->legendName())
                                   .toStdString());
        sweeps.push_back(&source->shownReflection());
    }
    touchstone::Sweep average = rf::averageOfSweeps(sweeps);
    if (average.points.empty())
        throw DerivedError("the curves share no frequency where all of them have a value");
    return average;
}

QString AverageRecipe::name(const std::vector<const Curve*>& sources, char) const
{
    return QStringLiteral("Average of %1").arg(sources.size());
}

QString AverageRecipe::origin(const std::vector<const Curve*>& sources, char decimalSeparator) const
{
    QStringList names;
    for (const Curve* source : sources)
        names << source->legendName();
    return name(sources, decimalSeparator) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
}

QJsonObject AverageRecipe::fields() const
{
    return {{countField, double(m_count)}};
}

std::shared_ptr<const DerivedRecipe> averageFromFields(const QJsonObject& fields)
{
    const QJsonValue count = fields.value(countField);
    const double number = count.toDouble();
    // Written as a negation so that NaN fails too. 3 passes, while 1, 2.5 and 2000000 are refused,
    // which keeps the cast below exact.
    if (!count.isDouble() || !(number >= 2) || number > 1e6 || std::floor(number) != number)
        throw DerivedError("\"count\" must be the number of curves averaged, 2 or more");
    return std::make_shared<AverageRecipe>(std::size_t(number));
}

} // namespace app
