#pragma once

namespace app {

struct CommandLine;

// `vswr-compare --export OUT [--size WxH] [--view VIEW] [--axis-titles] FILE...`:
// loads the files into a window that is never shown on a screen and writes
// what OUT's extension asks for (see exportOutputFor): the picture it would
// show, or its curves' points. Returns the exit code: 0 done; 1 when a file
// cannot be read (nothing is written then) or OUT cannot be written, with the error on
// standard error. Needs the application object.
int runExportCommand(const CommandLine& commandLine);

} // namespace app
