#pragma once

#include "app/derived/derived_recipe.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace app {

// The recipe of `kind` read back from the fields it saved; throws
// DerivedError naming what is wrong, an unknown kind included.
std::shared_ptr<const DerivedRecipe> recipeFromFields(const QString& kind, const QJsonObject& fields);

} // namespace app
