#pragma once

#include "touchstone/sweep.h"

#include <QJsonObject>
#include <QString>

#include <stdexcept>
#include <vector>

namespace app {

class Curve;

// Why a curve made from others cannot be made, or cannot be read back from
// a session: a sentence for the user.
class DerivedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one kind of curve made from other curves is, and how it is worked
// out: the only part a new kind writes (and lists in recipe_kinds.cpp).
// Showing it, its legend entry, markers, tables, pictures, CSV, sessions and
// working it out again when its sources change are shared by every kind.
class DerivedRecipe {
public:
    virtual ~DerivedRecipe() = default;

    // Its key in a session file ("match").
    virtual QString kind() const = 0;
    // What it is, for messages: "matched curve".
    virtual QString kindName() const = 0;
    // How many sources it takes; `sources` given to the rest always holds
    // as many, in the order the curve was made with.
    virtual std::size_t sourceCount() const = 0;

    // The sweep made from the sources as each shows its load
    // (Curve::loadReflection()), as a file's: the points in any order, the
    // reflection against `facts.referenceResistance`. Throws DerivedError
    // when the sources give none.
    virtual touchstone::Sweep work(const std::vector<const Curve*>& sources) const = 0;
    // Its name where a file's name would show ("dipole + 1.2 µH / 330 pF"),
    // and what it is made of where a file's path would (one line or a few).
    virtual QString name(const std::vector<const Curve*>& sources, char decimalSeparator) const = 0;
    virtual QString origin(const std::vector<const Curve*>& sources, char decimalSeparator) const = 0;

    // What a session keeps of it besides its kind and sources; read back by
    // the kind's reader in recipe_kinds.cpp.
    virtual QJsonObject fields() const = 0;
};

} // namespace app
