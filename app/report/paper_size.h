#pragma once

#include <QPageSize>

namespace app {

// The paper the user's locale prints on: Letter where that is the custom
// (the Americas mostly), A4 elsewhere; read from the system's regional
// settings, which may say so apart from the language.
QPageSize localePaper();

// A paper size in millimetres as the standard size it is; A4 for none.
QPageSize paperOfSize(double widthMillimetres, double heightMillimetres);

} // namespace app
