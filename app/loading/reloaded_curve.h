#pragma once

namespace app {

class Curve;
struct CurveFileReading;

// Shows the curve's file read again, in one step: a file with a bad line,
// or lack of memory, leaves the curve as it was and throws, naming the file.
void showReloaded(Curve& curve, CurveFileReading& reading);

} // namespace app
