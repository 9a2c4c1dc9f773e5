#pragma once

#include "app/derived/derived_recipe.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace app {

class Curve;

// What makes a curve from other curves: its recipe and its sources. It lives
// on the made curve, which owns it, and works the curve out again whenever a
// source's load changes (F5, a feedline, a port), and its name whenever a
// source's name does. A source gone for good leaves the curve as it was.
class DerivedCurve : public QObject {
    Q_OBJECT
public:
    // Links `made` to `sources`, as many as the recipe takes; shows nothing
    // yet (see workOut()).
    DerivedCurve(Curve& made, std::shared_ptr<const DerivedRecipe> recipe, const std::vector<Curve*>& sources,
                 char decimalSeparator);

    // The link of a curve made from others; null for a curve of a file.
    static DerivedCurve* of(const Curve& curve);

    const std::shared_ptr<const DerivedRecipe>& recipe() const { return m_recipe; }
    // In the recipe's order; none once one of them is gone for good.
    std::optional<std::vector<const Curve*>> sources() const;
    // Whether `curve` is one of the sources.
    bool isMadeFrom(const Curve& curve) const;

    void setDecimalSeparator(char decimalSeparator);

public slots:
    // The sweep from the sources as they are now, shown, and the name. A
    // recipe the sources give nothing leaves the curve empty, and lack of
    // memory leaves it as it was; the origin says so either way.
    void workOut();
    void updateName();

private:
    Curve& m_made;
    std::shared_ptr<const DerivedRecipe> m_recipe;
    std::vector<QPointer<Curve>> m_sources;
    char m_decimalSeparator;
    // Why the curve does not show what its sources give now; empty when it does.
    QString m_problem;
};

} // namespace app
