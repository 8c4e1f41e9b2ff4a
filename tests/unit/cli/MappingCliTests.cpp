// vexa-cli ports, stream and send, run as the separate program they are. The streams
// they write are decoded by the simulated device's decoder.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "mapping/ControlNames.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "SimulatedMappingDecoder.h"

using vexa::test::FreshModel;
using vexa::test::runCli;
using vexa::test::SimulatedMappingDecoder;
using vexa::test::TemporaryFolder;

namespace
{
    /** Saves the current map of a fresh model in a mode, after an edit, as the editor's
        "Save File" writes it. */
    juce::File saveEditedMap (const TemporaryFolder& folder, CtMode mode, const std::function<void (const CtMap&)>& edit)
    {
        // Each call makes its own model, which is destroyed on return, so one case's edit is never
        // carried into another case's file.
        FreshModel model;
        model->setCurrentMode (mode);
        // Rebuilds the current map for the mode just set before the edit runs, so the edit changes
        // that map and is not replaced by it.
        MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), SurfacePage());

        // An empty std::function means no edit; calling one would throw std::bad_function_call, so
        // the map is saved as generated.
        if (edit)
            edit (model->getCurrentMap());

        // The name comes from the mode's slug, so each mode gets its own file in a shared folder;
        // a later test relies on this and names usrdef-mcp.vexa directly.
        const auto file = folder.file (mode.getSlug() + ".vexa");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void; a failed save is recorded and the file is still returned.
        EXPECT_TRUE (model->saveCurrentMapping (file).wasOk());
        return file;
    }

    // Applies the listed properties in order to the control found by id; a property listed twice
    // ends with its last value.
    void setControl (const CtMap& map, int id, std::initializer_list<std::pair<juce::Identifier, juce::var>> properties)
    {
        auto control = map.getControlById (id);
        for (const auto& [name, value] : properties)
            control.setProperty (name, value, nullptr);
    }
}

//==============================================================================
TEST (MappingCli, StreamOfAFileFromEveryModeDecodesWithoutError)
{
    // All five cases share one folder; their slug-named files keep them apart.
    TemporaryFolder folder;

    // One telling control per mode; the user-defined ones carry an edit, which has to
    // reach the stream through the working tables that loading fills.
    const struct
    {
        CtMode::ID mode;
        std::function<void (const CtMap&)> edit;
        const char* start;
        int id;
        const char* descriptor;
    }
    // start and descriptor hold the expected bytes in the same spaced hex text that hexBytes
    // produces, so strings are compared, not bytes.
    cases[] = {
        { CtMode::mackie,    {}, "F0 1D 03 01 33 00 01 7F F7", 1, "09 90 32 7F 00 00" },
        { CtMode::logic,     {}, "F0 1D 03 01 33 00 02 7F F7", 4, "09 90 4D 7F 00 00" },
        { CtMode::proTools,  {}, "F0 1D 03 01 33 01 03 7F F7", 1, "0B B0 0F 09 2F 41" },
        { CtMode::usrdefMcp,
          [] (const CtMap& map) { setControl (map, 20, { { Tags::type, "cc" }, { Tags::chan, 3 }, { Tags::value, 20 } }); },
          "F0 1D 03 01 33 00 04 7F F7", 20, "0B B2 14 7F 00 00" },
        { CtMode::usrdefHui,
          [] (const CtMap& map) { setControl (map, 87, { { Tags::value, 12 }, { Tags::v1, 64 }, { Tags::v2, 3 } }); },
          "F0 1D 03 01 33 01 04 7F F7", 87, "0B B0 43 40 00 00" },
    };

    for (const auto& c : cases)
    {
        // The five cases run the same assertions, so each failure is labelled with the mode's
        // name.
        SCOPED_TRACE (CtMode (c.mode).getName());
        const auto file = saveEditedMap (folder, CtMode (c.mode), c.edit);
        // Only the file name is passed; the tool resolves it inside the folder, as the full paths
        // in the error messages of a later test show.
        const auto run = runCli (folder, { "stream", file.getFileName() });

        EXPECT_EQ (run.exitCode, 0) << run.err;

        SimulatedMappingDecoder decoder;
        decoder.receiveBytes (run.outBytes.getData(), run.outBytes.getSize());

        // Joining the errors into one string makes a failure print every protocol error, not just
        // a count.
        EXPECT_EQ (decoder.protocolErrors().joinIntoString ("\n"), "");
        EXPECT_EQ (decoder.getNumCompletedUploads(), 1);
        // Each upload is 526 messages; the send test sees the same count in the simulated device's
        // report.
        EXPECT_EQ (decoder.getNumMessagesReceived(), 526);

        const auto upload = decoder.lastUpload();
        EXPECT_EQ (vexa::test::hexBytes (upload.start.bytes), c.start);
        EXPECT_EQ (vexa::test::hexBytes (upload.descriptorOf (c.id)), c.descriptor) << "control " << c.id;
    }
}

TEST (MappingCli, StreamWritesToAFileAndTogglesTheTriggerMode)
{
    TemporaryFolder folder;
    const auto file = saveEditedMap (folder, CtMode (CtMode::proTools), {});

    const auto run = runCli (folder, { "stream", file.getFileName(), "--toggle", "-o", "out.bin" });
    EXPECT_EQ (run.exitCode, 0) << run.err;
    EXPECT_EQ (run.outBytes.getSize(), 0u);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (folder.file ("out.bin").loadFileAsData (bytes));

    SimulatedMappingDecoder decoder;
    decoder.receiveBytes (bytes.getData(), bytes.getSize());
    EXPECT_TRUE (decoder.protocolErrors().isEmpty());
    // Differs from the first test's Pro Tools start message only in its sixth byte, which is what
    // --toggle changes here.
    EXPECT_EQ (vexa::test::hexBytes (decoder.lastUpload().start.bytes), "F0 1D 03 01 33 41 03 7F F7");
}

TEST (MappingCli, SendToTheSimulatedDeviceShowsWhatItDecoded)
{
    TemporaryFolder folder;
    const auto file = saveEditedMap (folder, CtMode (CtMode::usrdefHui), {});

    // --simulate sends to the simulated device instead of a MIDI port, and the tool prints what
    // that device decoded.
    const auto run = runCli (folder, { "send", file.getFileName(), "--simulate", "--toggle" });

    EXPECT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.out.startsWith ("Done!\n")) << run.out;
    EXPECT_TRUE (run.out.contains ("received 526 messages")) << run.out;
    EXPECT_TRUE (run.out.contains ("mode:      4 (User Define)")) << run.out;
    EXPECT_TRUE (run.out.contains ("protocol:  1 (HUI)")) << run.out;
    EXPECT_TRUE (run.out.contains ("trigger:   1 (Toggle)")) << run.out;
    EXPECT_TRUE (run.out.contains ("no protocol errors")) << run.out;
}

TEST (MappingCli, FailuresGoToStandardErrorWithANonZeroExit)
{
    TemporaryFolder folder;
    const auto good = saveEditedMap (folder, CtMode (CtMode::mackie), {});
    // Well-formed XML whose root is not a map, so loading fails with "It is not a mapping file."
    folder.file ("broken.vexa").replaceWithText ("<modes current=\"mackie\"/>");
    // Channel 99, number 300: the device would have got channel 3, number 44.
    folder.file ("range.vexa").replaceWithText ("<map mode=\"usrdef-mcp\" protocol=\"0\"><controls>"
                                                "<control id=\"12\" type=\"note\" chan=\"99\" value=\"300\"/>"
                                                "</controls></map>");

    /** What the editor's alert says: the title, the file, the reason. */
    const auto notLoaded = [&folder] (const char* name, const juce::String& reason)
    {
        // The expected standard error: title, the file's full path (so the tool must resolve names
        // inside the folder), then the reason, each line ending in a newline.
        return "Could not load mapping data: " + folder.file (name).getFullPathName() + "\n" + reason + "\n";
    };
    // The control's name comes from ControlNames, so this expected text follows any renaming
    // there.
    const auto outOfRange = "Control 12 (" + ControlNames::nameOf (12) + "): \"chan\" is 99; allowed 1 to 16 (a MIDI channel).";

    // stream, send and show all refuse range.vexa, so the range check happens on loading, before
    // any command uses the map.
    const struct { juce::StringArray arguments; juce::String message; } cases[] = {
        { { "stream", "broken.vexa" },                    notLoaded ("broken.vexa", "It is not a mapping file.") },
        { { "stream", "missing.vexa" },                   notLoaded ("missing.vexa", "The file does not exist.") },
        { { "stream", "range.vexa", "-o", "out.bin" },    notLoaded ("range.vexa", outOfRange) },
        { { "send", "broken.vexa", "--simulate" },        notLoaded ("broken.vexa", "It is not a mapping file.") },
        { { "send", "range.vexa", "--simulate" },         notLoaded ("range.vexa", outOfRange) },
        { { "show", "range.vexa" },                       notLoaded ("range.vexa", outOfRange) },
        { { "send", good.getFileName(), "--simulate", "--port", "dorrenzuza" }, "dorrenzuza: device does not exist\n" },
        // No line from the sound system before it, even on a machine without MIDI.
        { { "send", good.getFileName(), "--port", "No Such Output" }, "No Such Output: device does not exist\n" },
    };

    for (const auto& c : cases)
    {
        const auto run = runCli (folder, c.arguments);
        const auto line = c.arguments.joinIntoString (" ");

        // Exit code 1 marks a command that parsed but failed; usage errors give 2, checked after
        // the loop.
        EXPECT_EQ (run.exitCode, 1) << line;
        EXPECT_EQ (run.out, "") << line << ": nothing was sent or decoded";
        EXPECT_EQ (run.err, c.message) << line;
    }

    // The out-of-range stream with -o out.bin failed before writing, so no output file may be left
    // behind.
    EXPECT_FALSE (folder.file ("out.bin").exists());
    // send with neither --port nor --simulate names no output, which counts as a usage error.
    EXPECT_EQ (runCli (folder, { "send", good.getFileName() }).exitCode, 2);   // no output named
    EXPECT_EQ (runCli (folder, { "stream" }).exitCode, 2);
}

TEST (MappingCli, OutputThatNamesAFolderIsRefusedAndTheFolderKept)
{
    TemporaryFolder folder;
    // The returned file is not kept; the cases below name usrdef-mcp.vexa, the slug-based name the
    // helper gives.
    saveEditedMap (folder, CtMode (CtMode::usrdefMcp), {});
    ASSERT_TRUE (folder.file ("empty").createDirectory());
    ASSERT_TRUE (folder.file ("full").createDirectory());
    // full holds a file, so the test can show that a refused write leaves the folder's contents as
    // they were.
    ASSERT_TRUE (folder.file ("full/keep.txt").replaceWithText ("kept"));
    // A folder with a file-like extension, so the refusal cannot rest on the name alone.
    ASSERT_TRUE (folder.file ("sheet.pdf").createDirectory());

    const struct { juce::StringArray arguments; const char* folderName; } cases[] = {
        { { "stream", "usrdef-mcp.vexa", "-o", "empty" },          "empty" },
        { { "stream", "usrdef-mcp.vexa", "--smf", "-o", "full" },  "full" },
        { { "sheet", "usrdef-mcp.vexa", "-o", "sheet.pdf" },       "sheet.pdf" },
    };

    for (const auto& c : cases)
    {
        const auto line = c.arguments.joinIntoString (" ");
        const auto run = runCli (folder, c.arguments);
        const auto target = folder.file (c.folderName);

        EXPECT_EQ (run.exitCode, 1) << line;
        // The message gives the subcommand and the target's full path.
        EXPECT_EQ (run.err, "vexa-cli " + c.arguments[0] + ": cannot write " + target.getFullPathName() + ": it is a folder\n") << line;
        EXPECT_TRUE (target.isDirectory()) << line;
    }

    EXPECT_EQ (folder.file ("empty").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (folder.file ("full").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (folder.file ("full/keep.txt").loadFileAsString(), "kept");
}

TEST (MappingCli, PortsMarksWhatTheConnectDialogOffers)
{
    TemporaryFolder folder;

    const auto run = runCli (folder, { "ports", "--simulate" });

    EXPECT_EQ (run.exitCode, 0) << run.err;
    // Outputs carry a marker column for those the Connect dialog offers; inputs are indented to
    // line up with them.
    EXPECT_EQ (run.out, "MIDI outputs (* offered by the Connect dialog):\n"
                        "  * DorrenZuza\n"
                        "MIDI inputs:\n"
                        "    DorrenZuza\n");
}

TEST (MappingCli, PortsWithoutAnyOutputSaysSoInOneLineAndExitsThree)
{
    TemporaryFolder folder;

    // The system's own ports: a machine without a MIDI sequencer (this one, a container)
    // has no output; one with MIDI lists them.
    const auto run = runCli (folder, { "ports" });
    // Whatever the host has, no line from the sound system may leak onto standard error.
    EXPECT_FALSE (run.err.contains ("ALSA lib")) << "the sound system's own lines reached the terminal: " << run.err;

    // The result depends on the host: 0 means at least one output was listed, and then standard
    // error must be empty.
    if (run.exitCode == 0)
    {
        EXPECT_TRUE (run.out.startsWith ("MIDI outputs")) << run.out;
        EXPECT_EQ (run.err, "");
        return;
    }

    // 3 is the exit code for a machine with no MIDI output.
    EXPECT_EQ (run.exitCode, 3);
    EXPECT_TRUE (run.err.startsWith ("No MIDI outputs found")) << run.err;
    EXPECT_TRUE (run.err.endsWith (".\n")) << run.err;
    // trimEnd drops the final newline, so fromLines counts only the message's own lines, which
    // must be exactly one.
    EXPECT_EQ (juce::StringArray::fromLines (run.err.trimEnd()).size(), 1) << run.err;
    EXPECT_FALSE (run.out.contains ("MIDI outputs")) << run.out;
}

//==============================================================================
TEST (MappingCli, NeverWritesTheSettingsFile)
{
    TemporaryFolder folder;
    const auto file = saveEditedMap (folder, CtMode (CtMode::mackie), {});

    EXPECT_EQ (runCli (folder, { "send", file.getFileName(), "--simulate" }).exitCode, 0);
    EXPECT_EQ (runCli (folder, { "stream", file.getFileName(), "-o", "out.bin" }).exitCode, 0);

    // Neither the machine's all-users settings nor anything of the user's: the tool's
    // machine (tests/entry) holds no file after its runs.
    EXPECT_EQ (folder.file ("machine").findChildFiles (juce::File::findFiles, true).size(), 0);
}

TEST (SettingsStore, StoreWithSavingDisabledWritesNothing)
{
    vexa::test::ScopedProgramFolders settingsFolder;

    // The destructor re-enables saving even if the test ends early, so later tests in the process
    // still save.
    struct Restore { ~Restore() { tarvo::Settings::setSavingDisabled (false); } } restore;
    tarvo::Settings::setSavingDisabled (true);
    { FreshModel model; }
    // A model created and destroyed with saving disabled leaves neither settings file behind.
    EXPECT_FALSE (settingsFolder.allUsersFile().exists());
    EXPECT_FALSE (settingsFolder.userFile().exists());

    // With saving re-enabled, the same construction must write the all-users file; this shows the
    // folder is usable and the first checks did not pass by accident.
    tarvo::Settings::setSavingDisabled (false);
    { FreshModel model; }
    EXPECT_TRUE (settingsFolder.allUsersFile().exists());
}
