// The download files: named after the process, and the leftovers of a killed run
// removed at the next start without touching a running program's.
#include "../wizard/WizardFixture.h"

#include <unistd.h>

namespace
{
    juce::File downloadFileOf (juce::int64 processId)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile (juce::String (tarvo::DownloadFiles::prefix) + juce::String (processId) + "-0badf00d"
                                  + tarvo::DownloadFiles::extension);
    }
}

TEST (DownloadFiles, EachDownloadGetsAFileOfThisProcessThatGoesWithItsOwner)
{
    juce::File first, second;

    {
        const tarvo::ScopedDownloadFile a, b;
        first = a.getFile();
        second = b.getFile();

        EXPECT_NE (first, second);
        EXPECT_TRUE (first.existsAsFile());
        EXPECT_TRUE (first.getFileName().startsWith ("tarvo-firmware-" + juce::String ((juce::int64) ::getpid()) + "-"));
        EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().contains (first));
        EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().contains (second));
    }

    EXPECT_FALSE (first.exists());
    EXPECT_FALSE (second.exists());
}

TEST (DownloadFiles, TheWizardRemovesTheLeftoversOfProcessesThatNoLongerRun)
{
    const vexa::test::ScopedUpgraderFlags flags;
    tarvo::VirtualMidiBackend midi;
    const tarvo::ScopedMidiBackend scopedMidi { midi };
    const auto gone = downloadFileOf (2147483646);     // no such process
    const auto running = downloadFileOf (1);           // the system's first process runs
    const auto ours = downloadFileOf ((juce::int64) ::getpid());
    const auto notOurs = gone.getSiblingFile ("tarvo-firmware-notes.txt");

    for (const auto& file : { gone, running, ours, notOurs })
        ASSERT_TRUE (file.replaceWithText ("half a download"));

    {
        tarvo::FirmwareUpgradeComponent wizard (179, false);
    }

    EXPECT_FALSE (gone.exists()) << "a killed run's file stays";
    EXPECT_TRUE (running.exists()) << "another program's download was removed";
    EXPECT_TRUE (ours.exists());
    EXPECT_TRUE (notOurs.exists());

    for (const auto& file : { running, ours, notOurs })
        file.deleteFile();
}
