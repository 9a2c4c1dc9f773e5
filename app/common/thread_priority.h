#pragma once

namespace app {

// For work the window does not wait on: the calling thread gives way to the
// window's, so that a load busy on every core still leaves the window
// answering at once. On Linux the threads it starts afterwards inherit this.
void lowerThisThreadsPriority();

} // namespace app
