// The editor for the real-window tests: the program itself (the application object of
// shell/), with the machine's folders replaced by the test's before anything starts.
#include "shell/Main.h"

#include "TestEntryPoints.h"

JUCE_CREATE_APPLICATION_DEFINE (MainApp)

int main (int argc, char* argv[])
{
    if (! vexa::test::useTheFoldersTheTestNamed())
        return 2;

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
