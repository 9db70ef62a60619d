// The app binary's entry: parses the command line, builds the engine on
// the chosen host (a desktop window, or headless with an optional script),
// wires the event log and runs the app. Returns the process exit code:
// 0 when the app or the script ends, 1 when an `expect` fails, 2 for a bad
// command line or script line.
#pragma once

namespace lark {

class Application;

int runApplication(Application& app, int argc, char** argv);

}  // namespace lark
