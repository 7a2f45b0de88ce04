// For a test of what a user other than root meets (a file it may not read):
// run as root, the test runs itself again as nobody, in a folder that nobody
// may use, and checks that run's outcome.
//
//   if (!testsupport::RunsAsOrdinaryUser())
//       return;  // root: the run as nobody has been checked
#pragma once

namespace testsupport {

// True in the run that does the test's work (any user but root); as root,
// runs the current test as nobody, expects it to pass, and returns false.
bool RunsAsOrdinaryUser();

}  // namespace testsupport
