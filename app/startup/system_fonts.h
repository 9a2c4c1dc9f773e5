#pragma once

namespace app {

// Qt's offscreen platform, which draws an export, reads fonts on Windows only
// from the folder QT_QPA_FONTDIR names: without it every label would be
// missing. Points it at the system's fonts folder unless it is set already.
// Nothing to do elsewhere, where the platform asks the system for its fonts.
void offscreenUsesSystemFonts();

} // namespace app
