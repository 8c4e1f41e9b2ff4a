/*
 * Tests the output chooser and the device-name helpers against a virtual MIDI system that each
 * test installs through Outputs. The helper tests check which names count as suitable, and that
 * the listing keeps system order while dropping repeats, unsuitable names and input-only ports.
 * The chooser tests check its layout, its preselection, and how Select and Cancel end a modal
 * dialog run by runInDialog. In runInDialog, a scripted user action clicks the buttons once the
 * dialog shows. Each test installs Outputs before building the chooser, because the chooser's list
 * is checked right after construction.
 */
#include <gtest/gtest.h>

#include "editor/dialogs/OutputChooser.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

namespace
{
    // Passed both to driveModal and to the modal options, so the scripted action and the dialog
    // opened here use the same title.
    const char* const dialogTitle = "Select your device to connect";

    /** Output ports on a virtual MIDI system, installed for the object's life. */
    struct Outputs
    {
        explicit Outputs (std::initializer_list<const char*> names)
        {
            for (auto* name : names)
                ports.addOutput (name);
        }

        tarvo::VirtualMidiBackend ports;
        // Declared after ports, so it is built from a backend that already exists and is destroyed
        // before that backend.
        tarvo::ScopedMidiBackend use { ports };
    };

    // Writes each item as "id:text", so one array comparison checks ids and texts together, e.g.
    // "1:DorrenZuza".
    juce::StringArray itemsOf (juce::ComboBox& list)
    {
        juce::StringArray items;
        for (int i = 0; i < list.getNumItems(); ++i)
            items.add (juce::String (list.getItemId (i)) + ":" + list.getItemText (i));
        return items;
    }

    // result is what runModal returned; leftOpen is the scripted run's record that the dialog was
    // still open when its wait ran out.
    struct DialogOutcome
    {
        int result = 0;
        bool leftOpen = false;
    };

    /** Runs the chooser in a scripted modal dialog, as the editor's Connect command does;
        the user action plays the user's part. */
    DialogOutcome runInDialog (OutputChooser& chooser, std::function<void (OutputChooser&)> userAction,
                               int waitForCloseMs = 3000)
    {
        vexa::test::ScriptedDialogs dialogs;
        // Bounds how long the run waits for the dialog to close; a test expecting it to stay open
        // passes 200 ms to keep the test quick.
        dialogs.modalTimeoutMs = waitForCloseMs;
        dialogs.driveModal ([userAction] (juce::Component& content)
                            {
                                // A reference dynamic_cast throws std::bad_cast if the content is
                                // not an OutputChooser.
                                userAction (dynamic_cast<OutputChooser&> (content));
                            },
                            dialogTitle);

        tarvo::ModalDialogOptions options;
        options.title = dialogTitle;
        options.content = &chooser;

        DialogOutcome outcome;
        outcome.result = tarvo::dialogs().runModal (options);
        // back() is the dialog recorded last, which is the one just run.
        outcome.leftOpen = dialogs.shown().back().leftOpen;
        return outcome;
    }

    // Matches exact item text and notifies synchronously, so the chooser reacts before the
    // caller's next click; an absent name changes nothing, and with repeats the last match wins.
    void choose (OutputChooser& chooser, const juce::String& name)
    {
        auto& list = chooser.getDeviceList();
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItemText (i) == name)
                list.setSelectedItemIndex (i, juce::sendNotificationSync);
    }
}

//==============================================================================
TEST (DeviceHelpers, NameFilterWantsTheFamilyOrTheMakerWithMidi)
{
    // The names with "dorren" show the rule ignores letter case and position but needs the word
    // unbroken; "TARVO Hub" and "Midi Through" show the maker counts only together with "midi".
    const struct { const char* name; bool suitable; } cases[] = {
        { "DorrenZuza",             true },
        { "DORREN ZAVE",            true },    // any letter case
        { "my dorren",              true },    // anywhere in the name
        { "Tarvo USB MIDI 2",       true },
        { "tarvomidi",              true },
        { "TARVO Hub",              false },   // the maker without "midi"
        { "Midi Through Port-0",    false },   // "midi" without either word
        { "Dorre nZuza",            false },
        { "",                       false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DeviceHelpers::validDeviceName (c.name), c.suitable) << c.name;
}

TEST (DeviceHelpers, ListsSuitableOutputsOnceInTheSystemsOrder)
{
    // Expected result: the exact repeat of "DorrenZuza" is dropped, "dorrenzuza" stays because it
    // differs in case, and the blank, non-matching and input-only names are left out.
    Outputs outputs { "Midi Through Port-0", "DorrenZuza", "Tarvo USB MIDI", "  ", "",
                            "DorrenZuza", "dorrenzuza", "TARVO Hub", "DORREN 2" };
    outputs.ports.addInput ("Dorren Input Only");

    EXPECT_EQ (DeviceHelpers::getDeviceNames(),
               juce::StringArray ({ "DorrenZuza", "Tarvo USB MIDI", "dorrenzuza", "DORREN 2" }));
}

//==============================================================================
TEST (DeviceSelect, LayoutAndContents)
{
    const Outputs outputs { "Midi Through Port-0", "DorrenZuza", "Dorren Two" };
    OutputChooser chooser ("Dorren Two");

    EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
    // The chooser has a fixed size of 300 by 200.
    EXPECT_EQ (chooser.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));

    // Select, then Cancel, then the list, as children.
    ASSERT_EQ (chooser.getNumChildComponents(), 3);
    EXPECT_EQ (chooser.getChildComponent (0), &chooser.getConfirmButton());
    EXPECT_EQ (chooser.getChildComponent (1), &chooser.getCancelButton());
    EXPECT_EQ (chooser.getChildComponent (2), &chooser.getDeviceList());

    // Select spans x 90 to 190, where Cancel starts; Cancel ends at 290, which leaves 10 pixels to
    // the right edge.
    EXPECT_EQ (chooser.getDeviceList().getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
    EXPECT_EQ (chooser.getCancelButton().getBounds(), juce::Rectangle<int> (190, 160, 100, 30));
    EXPECT_EQ (chooser.getConfirmButton().getBounds(), juce::Rectangle<int> (90, 160, 100, 30));
    EXPECT_EQ (chooser.getCancelButton().getButtonText(), "Cancel");
    EXPECT_EQ (chooser.getConfirmButton().getButtonText(), "Select");
    EXPECT_EQ (chooser.getDeviceList().getName(), "");

    // "Midi Through Port-0" is filtered out, and item ids count from 1 in list order.
    EXPECT_EQ (itemsOf (chooser.getDeviceList()), juce::StringArray ({ "1:DorrenZuza", "2:Dorren Two" }));
    EXPECT_EQ (chooser.getLastSelectedDevice(), "Dorren Two");

    // Saves an image of the chooser for inspection; the file is deleted first, so a failed write
    // leaves no old image behind.
    const auto snapshot = chooser.createComponentSnapshot (chooser.getLocalBounds());
    juce::PNGImageFormat png;
    const auto file = vexa::test::outputFolder().getChildFile ("DeviceSelectComponent.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (snapshot, out));
}

TEST (DeviceSelect, PreselectsTheCurrentOutputOrElseTheFirst)
{
    const Outputs outputs { "DorrenZuza", "Dorren Two" };

    // A current name that exactly matches an item is shown; any other name falls back to the first
    // item.
    const struct { const char* current; const char* shown; } cases[] = {
        { "Dorren Two", "Dorren Two" },
        { "",           "DorrenZuza" },   // nothing chosen yet
        { "Dorren Old", "DorrenZuza" },   // chosen earlier, gone since
        { "dorren two", "DorrenZuza" },   // names are compared exactly
    };

    for (const auto& c : cases)
    {
        OutputChooser chooser (c.current);
        EXPECT_EQ (chooser.getDeviceList().getText(), c.shown) << c.current;
        EXPECT_EQ (chooser.getLastSelectedDevice(), c.shown) << c.current;
    }
}

TEST (DeviceSelect, SelectEndsTheDialogWithTheChosenOutput)
{
    const Outputs outputs { "DorrenZuza", "Dorren Two" };
    OutputChooser chooser ("DorrenZuza");

    const auto outcome = runInDialog (chooser, [] (OutputChooser& c)
    {
        choose (c, "Dorren Two");
        c.getConfirmButton().triggerClick();
    });

    EXPECT_FALSE (outcome.leftOpen);
    // runModal returns 1 after Select; the Cancel test expects 0.
    EXPECT_EQ (outcome.result, 1);
    EXPECT_EQ (chooser.getLastSelectedDevice(), "Dorren Two");
}

TEST (DeviceSelect, CancelEndsTheDialogWithoutAChoice)
{
    const Outputs outputs { "DorrenZuza", "Dorren Two" };
    OutputChooser chooser ("DorrenZuza");

    const auto outcome = runInDialog (chooser, [] (OutputChooser& c)
    {
        choose (c, "Dorren Two");
        c.getCancelButton().triggerClick();
    });

    EXPECT_FALSE (outcome.leftOpen);
    EXPECT_EQ (outcome.result, 0);
}

TEST (DeviceSelect, WithoutSuitableOutputsOnlyCancelCloses)
{
    const Outputs outputs { "Midi Through Port-0" };
    OutputChooser chooser ("DorrenZuza");

    // The list is empty and nothing counts as chosen, even though the chooser was built with
    // "DorrenZuza".
    EXPECT_EQ (chooser.getDeviceList().getNumItems(), 0);
    EXPECT_EQ (chooser.getLastSelectedDevice(), "");

    // With nothing to choose, Select leaves the dialog open until the 200 ms wait runs out.
    const auto selected = runInDialog (chooser, [] (OutputChooser& c) { c.getConfirmButton().triggerClick(); }, 200);
    EXPECT_TRUE (selected.leftOpen);

    // The same chooser is reused as the content of a second dialog.
    const auto cancelled = runInDialog (chooser, [] (OutputChooser& c) { c.getCancelButton().triggerClick(); });
    EXPECT_FALSE (cancelled.leftOpen);
    EXPECT_EQ (cancelled.result, 0);
}

TEST (DeviceSelect, ButtonsOutsideADialogDoNothing)
{
    const Outputs outputs { "DorrenZuza" };
    juce::Component parent;
    OutputChooser chooser ("DorrenZuza");
    parent.addAndMakeVisible (chooser);

    chooser.getConfirmButton().triggerClick();
    chooser.getCancelButton().triggerClick();
    // Runs the message loop, so any asynchronous reaction to the clicks happens before the checks.
    vexa::test::runMessageLoop (20);

    EXPECT_EQ (chooser.getParentComponent(), &parent);
    EXPECT_EQ (chooser.getLastSelectedDevice(), "DorrenZuza");
}
