// vexa-cli for the command-line tests: the tool itself, with the machine's folders
// replaced by the test's before anything starts.
#include <tarvo_core/tarvo_core.h>

#include "CommandLine.h"
#include "TestEntryPoints.h"

int main (int argc, char** argv)
{
    if (! vexa::test::useTheFoldersTheTestNamed())
        return 2;

    juce::ScopedJuceInitialiser_GUI framework;
    tarvo::Settings::setSavingDisabled (true);   // as vexa-cli's own entry point
    return vexa::cli::run (argc, argv);
}
