// Running the current test in a copy of the test program in a temporary
// folder: for a test that puts files beside "the program" (the folder the
// library search or the settings file looks in), which must not be the
// build tree.
#pragma once

namespace testsupport {

// Whether this process is such a copy.
bool InProgramCopy();

// Runs the current test, alone, in a copy of this program in a fresh
// temporary folder, and returns the copy's exit code (0 when the test
// passed; 101 when the copy could not be made or died by a signal). The
// copy's output goes to this program's.
int RunCurrentTestInProgramCopy();

}  // namespace testsupport
