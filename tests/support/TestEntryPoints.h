#pragma once

// What the test entry points of the editor and of vexa-cli do before the program starts.
// The real-window tests and the command-line tests run the programs as separate processes;
// these entry points are the programs with every folder of the machine (home, settings,
// runtime) replaced by one folder of the test's own, so that no test run reads or writes
// what the machine keeps, and no privilege or private namespace is needed. The shipped
// programs have no such switch.

namespace vexa::test
{
    /** The name of the environment entry in which a test names that folder. */
    constexpr const char* testFoldersVariable = "VEXA_TEST_FOLDERS";

    /** Points the program's folders under the folder the test named (made when missing).
        False, with a message on standard error, when the test named none: a test entry
        point must never run on the machine's own folders. */
    bool useTheFoldersTheTestNamed();
}
