/*
 * Picks the reader for a saved curve by its kind; a new kind needs its own branch here, or its
 * sessions end in the DerivedError below.
 */
#include "app/derived/recipe_kinds.h"

#include "app/derived/average_recipe.h"
#include "app/derived/matched_curve_recipe.h"

namespace app {

std::shared_ptr<const DerivedRecipe> recipeFromFields(const QString& kind, const QJsonObject& fields)
{
    if (kind == matchedCurveKind)
        return matchedCurveFromFields(fields);
    if (kind == averageKind)
        return averageFromFields(fields);
    throw DerivedError(QStringLiteral("\"%1\" is no kind of curve this version makes").arg(kind).toStdString());
}

} // namespace app
