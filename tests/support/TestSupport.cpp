#include "TestSupport.h"
#include "ModelSupport.h"

namespace vexa::test
{

namespace
{
    std::unique_ptr<ScopedProgramFolders> runFolders;
}

void prepareTestProcess()
{
    // Nothing the suite does may reach the system's MIDI ports or show a real dialog
    // by accident; tests install the virtual backend and scripted dialogs they need.
    // Nor may it read or write the machine's settings, home or locks: every model of the
    // run keeps its files in a machine of its own.
    runFolders = std::make_unique<ScopedProgramFolders>();
}

void finishTestProcess()
{
    runFolders = nullptr;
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
    // CTest runs test processes side by side: a name that is merely free at this moment
    // ("vexa-test-2") can be taken by another process at the same moment, and its
    // clean-up would delete this one's files. A random name is never shared.
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("vexa-test-" + juce::Uuid().toDashedString()))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

juce::MemoryBlock randomBytes (size_t size, juce::int64 seed)
{
    juce::MemoryBlock bytes (size);
    juce::Random random (seed);

    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char) random.nextInt (256);

    return bytes;
}

juce::String withoutFrameworkBanner (const juce::String& standardError)
{
    if (standardError.startsWith ("JUCE v"))
        return standardError.fromFirstOccurrenceOf ("\n", false, false);

    return standardError;
}

} // namespace vexa::test
