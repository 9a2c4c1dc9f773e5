#pragma once

#include "app/views/view.h"
#include "app/curves/shown_points.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QWidget;

namespace app {

class ChartMenu;
class Curve;
class ReferenceChoice;
class ViewSwitch;

// The curves against the reference: "Show difference to reference" (Ctrl+D)
// in the chart's menu shows each curve's difference to it in the view's
// quantity, "|ΔΓ| to reference" (Ctrl+Shift+D) in the View submenu how far
// each reflection lies from the reference's; each again shows the values.
// The reference is read once and again whenever it changes (F5, another
// port, a feedline, another reference). On the Smith chart the reference is
// drawn thicker. Without a reference, or once it is removed or fails to be
// read, a message says so and the values show; nothing else changes.
class DifferenceView : public QObject {
    Q_OBJECT
public:
    DifferenceView(QWidget* window, ChartMenu& menu, ViewSwitch& views, ReferenceChoice& reference);

    Measure measure() const;
    // Shows `measure`; a difference without a reference says so instead.
    void show(Measure measure);
    // The reference's file `name` could not be read (again): the values
    // show, with a message when a difference shows or was `wanted`.
    void referenceNotRead(const QString& name, Measure wanted);

private:
    void toggle(Measure measure);
    void referenceChanged();
    void readReferenceAgain();
    // Off, and `message` told once the event at hand is done.
    void turnOff(const QString& message);
    void tellLater(const QString& message);
    void updateChecks();
    void thickenReference();

    QWidget* m_window;
    ViewSwitch& m_views;
    ReferenceChoice& m_reference;
    QAction* m_difference;
    QAction* m_reflection;
    // The reference's pen made thicker on the Smith chart, and its width before.
    QPointer<Curve> m_thickened;
    int m_widthBefore = 0;
};

} // namespace app
