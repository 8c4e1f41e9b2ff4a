#include "TestSupport.h"
#include "ModelSupport.h"

namespace vexa::test
{

namespace
{
    std::unique_ptr<ScopedSettingsFolder> runSettingsFolder;
}

void prepareTestProcess()
{
    // Nothing the suite does may reach the system's MIDI ports or show a real dialog
    // by accident; tests install the virtual backend and scripted dialogs they need.
    // Nor may it write the machine's settings file: every model of the run writes here.
    runSettingsFolder = std::make_unique<ScopedSettingsFolder>();
}

void finishTestProcess()
{
    Stavik::deleteInstance();
    runSettingsFolder = nullptr;
}

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();

        runMessageLoop (5);
    }

    return true;
}

TemporaryFolder::TemporaryFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("vexa-test-", "", false))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

juce::File outputFolder()
{
    auto folder = juce::File (VEXA_BINARY_DIR).getChildFile ("test-output");
    folder.createDirectory();
    return folder;
}

} // namespace vexa::test
