// The download files: named after the process, and the leftovers of a killed run
// removed at the next start without touching a running program's.
#include "../wizard/WizardFixture.h"

#include "ChildProgram.h"

namespace
{
    // Builds a path in the system temp folder shaped like a download file: the library's prefix,
    // the given process id, a fixed suffix and the library's extension. Because the id sits in the
    // name, the wizard's cleanup judges each file by whether that process still runs.
    juce::File downloadFileOf (juce::int64 processId)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile (juce::String (tarvo::DownloadFiles::prefix) + juce::String (processId) + "-0badf00d"
                                  + tarvo::DownloadFiles::extension);
    }
}

// Two scoped files must differ, exist while their owners live, carry this process's id after the
// literal prefix, be listed by ofThisProcess, and be gone once both owners are destroyed.
TEST (DownloadFiles, EachDownloadGetsAFileOfThisProcessThatGoesWithItsOwner)
{
    juce::File first, second;

    {
        // The inner block bounds the lifetime of a and b, so the checks after it see what their
        // destructors did.
        const tarvo::ScopedDownloadFile a, b;
        first = a.getFile();
        second = b.getFile();

        EXPECT_NE (first, second);
        EXPECT_TRUE (first.existsAsFile());
        EXPECT_TRUE (first.getFileName().startsWith ("tarvo-firmware-" + juce::String (vexa::test::thisProcessId()) + "-"));
        EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().contains (first));
        EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().contains (second));
    }

    // Only the copies of the paths outlive the scope; the files themselves must not.
    EXPECT_FALSE (first.exists());
    EXPECT_FALSE (second.exists());
}

// Seeds four files, then creates and destroys a wizard; of the four, only the file of a process id
// that does not run is expected to be removed.
TEST (DownloadFiles, TheWizardRemovesTheLeftoversOfProcessesThatNoLongerRun)
{
    tarvo::FirmwareUpgrader upgrader;
    tarvo::VirtualMidiBackend midi;
    const tarvo::ScopedMidiBackend scopedMidi { midi };
    // Another program that runs beside this one, as vexa-cli beside the editor.
    const vexa::test::ChildProgram another ({ vexa::test::programBesideTheTests (VEXA_TEST_CHILD_FILE_NAME), { "sleep", "60000" }, {}, {} });
    // If the child had not started, its file would be a real leftover and the "running" check
    // would fail for the wrong reason.
    ASSERT_TRUE (another.hasStarted());

    const auto gone = downloadFileOf (2147483646);     // no such process
    const auto running = downloadFileOf (another.getProcessId());
    const auto ours = downloadFileOf (vexa::test::thisProcessId());
    // Same folder and prefix but not the download-file shape, so the cleanup has to leave it
    // alone.
    const auto notOurs = gone.getSiblingFile ("tarvo-firmware-notes.txt");

    for (const auto& file : { gone, running, ours, notOurs })
        ASSERT_TRUE (file.replaceWithText ("half a download"));

    {
        // Creating and destroying the wizard inside this block is what triggers the cleanup being
        // checked below.
        tarvo::FirmwareUpgradeComponent wizard (upgrader.flags, 179, false);
    }

    EXPECT_FALSE (gone.exists()) << "a killed run's file stays";
    EXPECT_TRUE (running.exists()) << "another program's download was removed";
    EXPECT_TRUE (ours.exists());
    EXPECT_TRUE (notOurs.exists());

    // gone is left out because it should already be deleted; the others are removed so repeated
    // runs do not pile up files in temp.
    for (const auto& file : { running, ours, notOurs })
        file.deleteFile();
}
