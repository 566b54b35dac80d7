#pragma once

namespace num {

// What the application answers before any window: --help and --version on the standard output,
// --associer-bureau (the desktop's files of a built copy, in the user's folders), and, when there is no
// display to open the window on, a French message. Returns the exit code, or -1 to go on to the window.
int RepondSansFenetre(int argc, char** argv);

} // namespace num
