// vexa-cli for the command-line tests: the tool itself, with the machine's folders
// replaced by the test's before anything starts.
#include "CommandLine.h"
#include "TestEntryPoints.h"

int main (int argc, char** argv)
{
    if (! vexa::test::useTheFoldersTheTestNamed())
        return 2;

    return vexa::cli::runProcess (argc, argv);
}
