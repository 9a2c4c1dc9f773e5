/*
 * Keeps a made curve in step with its sources through signals: a changed reflection leads to
 * workOut(), a changed name to updateName(). workOut() ends in updateName() as well, since the
 * origin text carries m_problem. Both start from sources() and do nothing once a source has been
 * destroyed.
 */
#include "app/derived/derived_curve.h"

#include "app/curves/curve.h"

#include <algorithm>
#include <new>

namespace app {

DerivedCurve::DerivedCurve(Curve& made, std::shared_ptr<const DerivedRecipe> recipe,
                           const std::vector<Curve*>& sources, char decimalSeparator)
    : QObject(&made), m_made(made), m_recipe(std::move(recipe)), m_decimalSeparator(decimalSeparator)
{
    for (Curve* source : sources) {
        m_sources.emplace_back(source);
        // The same curve may stand twice among the sources; a unique connection keeps one change
        // from working the sweep out twice.
        connect(source, &Curve::reflectionChanged, this, &DerivedCurve::workOut, Qt::UniqueConnection);
        connect(source, &Curve::renamed, this, &DerivedCurve::updateName, Qt::UniqueConnection);
    }
}

DerivedCurve* DerivedCurve::of(const Curve& curve)
{
    // The constructor makes the link a direct child of its curve, so deeper children need no
    // search.
    return curve.findChild<DerivedCurve*>(QString(), Qt::FindDirectChildrenOnly);
}

std::optional<std::vector<const Curve*>> DerivedCurve::sources() const
{
    std::vector<const Curve*> sources;
    for (const QPointer<Curve>& source : m_sources) {
        // A QPointer turns null when its curve is destroyed. One such source voids the whole list,
        // as a shortened one would no longer match the recipe's count.
        if (!source)
            return std::nullopt;
        sources.push_back(source);
    }
    return sources;
}

bool DerivedCurve::isMadeFrom(const Curve& curve) const
{
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [&curve](const QPointer<Curve>& source) { return source == &curve; });
}

void DerivedCurve::setDecimalSeparator(char decimalSeparator)
{
    m_decimalSeparator = decimalSeparator;
    updateName();
}

void DerivedCurve::workOut()
{
    const std::optional<std::vector<const Curve*>> from = sources();
    if (!from)
        return;
    try {
        // The recipe finishes its sweep before the curve is touched, so a throw from work() leaves
        // the earlier points in place for the handlers.
        m_made.replaceSweep(m_recipe->work(*from));
        m_problem.clear();
    } catch (const DerivedError& error) {
        m_problem = QStringLiteral("Nothing to show: %1").arg(QString::fromStdString(error.what()));
        // Needs its own try, because the bad_alloc handler below does not catch what is thrown
        // inside this one.
        try {
            touchstone::Sweep nothing;
            nothing.facts.referenceResistance = m_made.sweep().facts.referenceResistance;
            m_made.replaceSweep(std::move(nothing));
        } catch (const std::bad_alloc&) {
            m_problem = QStringLiteral("Not worked out again: not enough memory");
        }
    } catch (const std::bad_alloc&) {
        m_problem = QStringLiteral("Not worked out again: not enough memory");
    }
    updateName();
}

void DerivedCurve::updateName()
{
    const std::optional<std::vector<const Curve*>> from = sources();
    if (!from)
        return;
    QString origin = m_recipe->origin(*from, m_decimalSeparator);
    if (!m_problem.isEmpty())
        origin += QLatin1Char('\n') + m_problem;
    m_made.setMadeName(m_recipe->name(*from, m_decimalSeparator), origin);
}

} // namespace app
