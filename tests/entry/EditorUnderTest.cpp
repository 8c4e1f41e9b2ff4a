// The editor for the real-window tests: the program itself (the application object of
// shell/), with the machine's folders replaced by the test's before anything starts.
#include "shell/Main.h"

#include "TestEntryPoints.h"

JUCE_CREATE_APPLICATION_DEFINE (MainApp)

// The framework's own entry point, as START_JUCE_APPLICATION writes it: main() with its
// arguments on Linux, WinMain() on Windows, where the framework reads the command line
// from the system.
JUCE_MAIN_FUNCTION
{
    if (! vexa::test::useTheFoldersTheTestNamed())
        return 2;

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
