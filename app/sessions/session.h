#pragma once

#include "app/views/view_state.h"

#include <QColor>
#include <QString>

#include <vector>

namespace app {

// What a session keeps of one curve.
struct SessionCurve {
    // Absolute while in memory; the session file holds it relative to
    // itself where it can.
    QString file;
    // Empty for the file's name.
    QString label;
    QColor color;
    bool hidden = false;
    // The port whose reflection shows: 1 for S11, 2 for S22.
    int port = 1;
};

// The state of the window a session file keeps: the curves in load order and
// what is seen of them.
struct Session {
    std::vector<SessionCurve> curves;
    ViewState view;
};

} // namespace app
