#pragma once

#include "rf/band_plan.h"

#include <QObject>
#include <QString>

#include <optional>

namespace app {

// The band plan the user chose: one of the plans the program ships, or a
// table of their own made in the band editor. Everything that uses bands
// takes bands() and follows changed(). The user's own table is kept while a
// shipped plan is chosen, so that it can be chosen again.
class BandPlanChoice : public QObject {
    Q_OBJECT
public:
    explicit BandPlanChoice(QObject* parent = nullptr);

    const rf::BandPlan& bands() const;
    // The shipped plan chosen; none while the user's own table is.
    std::optional<rf::PresetPlan> preset() const { return m_preset; }
    const std::optional<rf::BandPlan>& ownTable() const { return m_ownTable; }

    // The user's choices: each is kept in the user's settings at once.
    void choosePreset(rf::PresetPlan plan);
    // Does nothing without an own table.
    void chooseOwnTable();
    // What the band editor hands back: a table equal to a shipped plan
    // chooses that plan; any other becomes the own table and is chosen.
    void acceptEdited(const rf::BandPlan& bands);

    // The choice kept in the user's settings. Without one, or with one that
    // no longer reads (a table edited by hand, say), the built-in plan
    // stays and nothing is written. Announces changed() either way.
    void restore();

signals:
    void changed();

private:
    void save() const;

    std::optional<rf::PresetPlan> m_preset = rf::PresetPlan::BuiltIn;
    std::optional<rf::BandPlan> m_ownTable;
};

// A shipped plan's title for menus ("IARU Region 1") and its key for the
// settings and object names ("r1").
QString planTitle(rf::PresetPlan plan);
QString planKey(rf::PresetPlan plan);

} // namespace app
