/*
 * Tests how port names are classified, listed, shown and mapped back, and how firmware file names
 * are matched to a product. It then drives UpgradePortChooser through scripted modal dialogs. Each
 * test builds a Ports object whose virtual MIDI backend stays installed for the test's lifetime,
 * so every DeviceHelpers and Wizard query sees exactly the listed ports. FlagsWithModes supplies
 * the UpgraderFlags the chooser reads. The first chooser test expects a mode changed after
 * construction to take effect. Calling acknowledge() on ScriptedDialogs before building a chooser
 * answers the warning alert that the constructor may show.
 */
#include <gtest/gtest.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "ScriptedDialogs.h"
#include "TestSupport.h"

using tarvo::DeviceHelpers;
using tarvo::UpgradePortChooser;
using Wizard = tarvo::FirmwareUpgradeComponent;

namespace
{
    /** The upgrader's flags as the program starts them, with auto and test mode set. */
    struct FlagsWithModes
    {
        // Sets only these two modes; every other flag keeps its UpgraderFlags default.
        FlagsWithModes (bool autoMode, bool testMode)
        {
            flags.autoMode = autoMode;
            flags.factoryTestMode = testMode;
        }

        // Left public so a test can switch a mode after a chooser has been built from these flags.
        tarvo::UpgraderFlags flags;
    };

    /** Virtual outputs (and inputs of the same names) for one test. */
    struct Ports
    {
        explicit Ports (std::initializer_list<const char*> outputs)
        {
            // Duplicate names are added as separate ports, which the counting checks rely on.
            for (const auto* name : outputs)
                midi.addOutput (name);
        }

        // Declared before scoped, so the backend exists before it is installed and is destroyed
        // only after scoped has gone.
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scoped { midi };
    };

    // A port name of a unit in upgrade mode, with boot loader main version 1.
    const char* const upgrade13 = "Tarvo firmware upgrade 1.3";
    // The display name that every upgrade-mode port gets in the device lists.
    const char* const manager = "Tarvo firmware upgrade manager";

    /** Runs the chooser in a scripted modal dialog; returns the dialog's result, -1 when it stayed open. */
    int runChooser (vexa::test::ScriptedDialogs& dialogs, UpgradePortChooser& chooser,
                    std::function<void (UpgradePortChooser&)> userAction)
    {
        // Registers the action for the next modal with this title, which must match options.title
        // below. The cast assumes that the dialog's content is the chooser.
        dialogs.driveModal ([userAction] (juce::Component& content)
                            {
                                if (userAction)
                                    userAction (dynamic_cast<UpgradePortChooser&> (content));
                            },
                            "Choose Your Tarvo Device");

        tarvo::ModalDialogOptions options;
        options.title = "Choose Your Tarvo Device";
        options.content = &chooser;
        // Blocks until a button closes the dialog or the scripted time-out leaves it open.
        const auto result = tarvo::dialogs().runModal (options);
        // The newest record in shown() belongs to this dialog, and a dialog left open turns
        // whatever runModal returned into -1.
        return dialogs.shown().back().leftOpen ? -1 : result;
    }

    // Selects every item whose text matches, so among duplicates the last one wins. The
    // synchronous notification updates the chooser's selection before any click that follows.
    void select (UpgradePortChooser& chooser, const juce::String& text)
    {
        auto& list = chooser.getDeviceList();
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItemText (i) == text)
                list.setSelectedItemIndex (i, juce::sendNotificationSync);
    }
}

//==============================================================================
TEST (PortNames, ThreeModesOfTheNameTest)
{
    // upgradeTest is expected whenever the first argument is false, strict with (true, false) and
    // permissive with (true, true).
    struct Case { const char* name; bool upgradeTest, strict, permissive; };
    const Case cases[] =
    {
        { "DorrenZuza",                    false, true,  true },
        { "MIDIIN2 (DorrenZuza)",          false, false, true },
        { "MIDIOUT3 (DorrenZuza)",         false, false, true },
        { "midiout",                       false, false, true },
        { "USB Midi Port 2",               false, false, true },   // "* port ?"
        { "USB Midi Port 12",              false, true,  true },
        { "Microsoft GS Wavetable Synth",  false, false, false },
        { "Tarvo firmware upgrade 1.3",    true,  false, true },
        { "TARVO FIRMWARE UPGRADE",        true,  false, true },
        { "TARVO USB Midi",                false, true,  true },   // passes the upgrade test in test mode only
        { "",                              false, true,  true },
    };

    // The second argument never changes the upgrade-port result. For normal ports it loosens the
    // match, so for example "MIDIIN2 (DorrenZuza)" passes only when it is set.
    for (const auto& c : cases)
    {
        EXPECT_EQ (DeviceHelpers::validDeviceName (c.name, false, true), c.upgradeTest) << c.name;
        EXPECT_EQ (DeviceHelpers::validDeviceName (c.name, false, false), c.upgradeTest) << c.name;
        EXPECT_EQ (DeviceHelpers::validDeviceName (c.name, true, false), c.strict) << c.name;
        EXPECT_EQ (DeviceHelpers::validDeviceName (c.name, true, true), c.permissive) << c.name;
    }
}

TEST (PortNames, UpgradePortTestIsLooserOnlyInTestModeOutsideAutoMode)
{
    // Only auto mode off with test mode on lets the generic name qualify.
    const std::tuple<bool, bool, bool> modes[] =   // auto, test, "TARVO USB Midi" passes
    {
        { false, false, false },
        { false, true,  true },
        { true,  true,  false },
        { true,  false, false },
    };

    for (const auto& [autoMode, testMode, passes] : modes)
    {
        FlagsWithModes scoped (autoMode, testMode);
        // The padded name still qualifies in that one mode, so surrounding spaces do not stop the
        // match.
        EXPECT_EQ (tarvo::qualifiesAsUpgradePort ("  TARVO USB Midi ", scoped.flags.acceptsMidiPortForUpgrade()), passes) << autoMode << testMode;
        // A lower-case upgrade name qualifies in every mode, and a normal device name in none.
        EXPECT_TRUE (tarvo::qualifiesAsUpgradePort ("tarvo firmware upgrade", scoped.flags.acceptsMidiPortForUpgrade()));
        EXPECT_FALSE (tarvo::qualifiesAsUpgradePort ("DorrenZuza", scoped.flags.acceptsMidiPortForUpgrade()));
    }
}

TEST (PortNames, MainVersionDigit)
{
    // Only the digit before the first dot counts, so "2.10.4" gives 2. A missing version, a
    // leading dot or "v." all give 0.
    const std::pair<const char*, int> cases[] =
    {
        { "Tarvo firmware upgrade 1.3", 1 },
        { "Tarvo firmware upgrade 2.10.4", 2 },
        { "Tarvo firmware upgrade", 0 },
        { ".3", 0 },
        { "Tarvo firmware upgrade v.3", 0 },
        { "", 0 },
    };

    for (const auto& [name, digit] : cases)
        EXPECT_EQ (tarvo::bootLoaderMainVersionOf (name), digit) << name;
}

TEST (PortNames, ListsCountsAndDisplayNamesFollowTheSystemsOrder)
{
    // Eight outputs, including a system synth, an empty name, a duplicate and a lower-case
    // upgrade-mode name.
    Ports ports { "Microsoft GS Wavetable Synth", "DorrenZuza", "", "DorrenZuza", "MIDIOUT2 (DorrenZuza)",
                  "Tarvo firmware upgrade 1.3", "Tarvo firmware upgrade 2.0", "tarvo firmware upgrade x" };
    ports.midi.addInput ("DorrenZuza");

    // With both kinds included, the synth and the empty name are dropped and the duplicate appears
    // once, all in system order.
    EXPECT_EQ (DeviceHelpers::getSuitablePortNames (true, true, true),
               juce::StringArray ({ "DorrenZuza", "MIDIOUT2 (DorrenZuza)", upgrade13, "Tarvo firmware upgrade 2.0", "tarvo firmware upgrade x" }));
    // Each upgrade-mode port, the lower-case one included, is shown under the manager name.
    EXPECT_EQ (DeviceHelpers::getDeviceNames (true, true, true),
               juce::StringArray ({ "DorrenZuza", "MIDIOUT2 (DorrenZuza)", manager, manager, manager }));
    // Only the plain name remains here; the "MIDIOUT2 (DorrenZuza)" port is left out.
    EXPECT_EQ (DeviceHelpers::getNormalPortNames (true, true), juce::StringArray ({ "DorrenZuza" }));
    // The first two arguments include upgrade-mode ports and normal ports respectively.
    EXPECT_EQ (DeviceHelpers::getSuitablePortNames (true, false, true),
               juce::StringArray ({ upgrade13, "Tarvo firmware upgrade 2.0", "tarvo firmware upgrade x" }));
    EXPECT_EQ (DeviceHelpers::getSuitablePortNames (false, true, true), juce::StringArray ({ "DorrenZuza" }));

    // Every upgrade-mode display name maps back to the first upgrade-mode port.
    EXPECT_EQ (DeviceHelpers::portNameOfDisplayName (manager), upgrade13);
    // A normal display name maps to itself.
    EXPECT_EQ (DeviceHelpers::portNameOfDisplayName ("DorrenZuza"), "DorrenZuza");

    // Counting is case sensitive and counts duplicates; the index is into the list without them.
    EXPECT_EQ (Wizard::countPortsContaining ("Tarvo firmware upgrade", true), 2);
    // The two plain outputs plus "MIDIOUT2 (DorrenZuza)", which contains the text.
    EXPECT_EQ (Wizard::countPortsContaining ("DorrenZuza", true), 3);
    EXPECT_EQ (Wizard::countPortsContaining ("DorrenZuza", false), 1);
    EXPECT_EQ (Wizard::indexOfFirstPortContaining ("Tarvo firmware upgrade", true), 2);
    // -1 when no port contains the text.
    EXPECT_EQ (Wizard::indexOfFirstPortContaining ("Nothing", true), -1);
    EXPECT_EQ (Wizard::upgradeAndProductPortCounts (179, 16), 2 * 16 + 3);
    // "Tarvo Pulsa" is recognised as another product, so the first entry that belongs to this
    // product is the second one. A list with no such entry gives an empty string.
    EXPECT_EQ (Wizard::firstPortNameOfProduct (179, { "Tarvo Pulsa", "MIDIOUT2 (DorrenZuza)", "DorrenZuza" }), "MIDIOUT2 (DorrenZuza)");
    EXPECT_EQ (Wizard::firstPortNameOfProduct (179, { "Tarvo Pulsa" }), "");

    // The match ignores case and accepts a version after the name. A name that stops short of
    // "upgrade" does not match.
    EXPECT_TRUE (Wizard::isUpgradeModePort ("TARVO firmware UPGRADE 1.3"));
    EXPECT_FALSE (Wizard::isUpgradeModePort ("Tarvo firmware"));
}

TEST (PortNames, ADisplayNameWhosePortVanishedMapsToNothing)
{
    Ports ports { "DorrenZuza" };
    const auto id = ports.midi.addOutput (upgrade13);
    // Removing the only upgrade-mode port leaves the manager name with nothing to map to, and the
    // result is an empty string rather than a stale port name.
    ports.midi.removePort (id);

    EXPECT_EQ (DeviceHelpers::portNameOfDisplayName (manager), "");
}

TEST (FirmwareNames, FileNamesMustSuitTheProduct)
{
    // For product ids 2000 and 0, any file name is accepted.
    const std::tuple<const char*, int, bool> cases[] =
    {
        { "dorren_zuza_1.07",        179,  true },
        { "tarvo_dorren_zuza_2.0",   179,  true },
        { "dorrenzuza_1.07",         179,  false },
        { "dorren_zuza",             179,  false },   // no version after the model
        { "kesto_25_1.0",            179,  false },
        { "anything at all",         2000, true },
        { "anything at all",         0,    true },
        { "orvik_3_1.2",             112,  true },
        { "orvik_3_mk2_1.2",         112,  false },   // refused before the acceptance pattern is tried
        { "orvik_bootloader_1.0",    126,  false },
        { "kesto_61_1.0",            81,   true },
        { "k61_1.0",                 81,   true },
    };

    for (const auto& [name, productId, valid] : cases)
        EXPECT_EQ (Wizard::isFirmwareFileNameFor (name, productId), valid) << name << " for " << productId;
}

//==============================================================================
TEST (DeviceChooser, StepOneWithAnUpgradeModePortPresentWarnsAndCannotConfirmIt)
{
    // Neither auto mode nor test mode is set.
    FlagsWithModes modes (false, false);
    Ports ports { "DorrenZuza", "Microsoft GS Wavetable Synth", "Tarvo firmware upgrade 1.3" };
    vexa::test::ScriptedDialogs dialogs;
    // A modal that the script leaves open closes after 300 ms. This is how runChooser reports an
    // "OK" click that did nothing.
    dialogs.modalTimeoutMs = 300;

    dialogs.acknowledge();
    // An empty third argument opens the chooser at step one for product 179. The only upgrade-mode
    // port then raises the warning.
    UpgradePortChooser chooser (modes.flags, 179, {});

    ASSERT_EQ (dialogs.shown().size(), 1u);
    EXPECT_EQ (dialogs.shown()[0].style, tarvo::AlertStyle::plain);
    EXPECT_EQ (dialogs.shown()[0].title, "");
    EXPECT_EQ (dialogs.shown()[0].text, "Warning: Cannot find target unit!");

    EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
    // The synth is dropped, leaving the normal port and the manager entry.
    EXPECT_EQ (chooser.getDeviceList().getNumItems(), 2);
    EXPECT_EQ (chooser.getDeviceList().getItemText (1), manager);
    EXPECT_EQ (chooser.getLastSelectedDevice(), "DorrenZuza");

    // "OK" on the upgrade-mode port does nothing; the user can still cancel.
    const auto left = runChooser (dialogs, chooser, [] (UpgradePortChooser& c)
    {
        select (c, manager);
        c.getConfirmButton().triggerClick();
    });
    EXPECT_EQ (left, -1);
    // The refused confirmation still keeps the user's selection.
    EXPECT_EQ (chooser.getLastSelectedDevice(), manager);

    EXPECT_EQ (runChooser (dialogs, chooser, [] (UpgradePortChooser& c) { c.getCancelButton().triggerClick(); }), 0);

    // In test mode the same choice is accepted.
    modes.flags.factoryTestMode = true;
    // No new selection is made, so the manager entry from the earlier run is confirmed, and this
    // time it is accepted.
    EXPECT_EQ (runChooser (dialogs, chooser, [] (UpgradePortChooser& c) { c.getConfirmButton().triggerClick(); }), 1);
}

TEST (DeviceChooser, StepOnePreselectsTheOnlyDeviceAndConfirmsItselfInAutoMode)
{
    FlagsWithModes modes (false, false);
    Ports ports { "Microsoft GS Wavetable Synth", "Tarvo Pulsa", "DorrenZuza" };
    vexa::test::ScriptedDialogs dialogs;

    UpgradePortChooser chooser (modes.flags, 179, {});
    // No alert was answered, and none was shown.
    EXPECT_TRUE (dialogs.shown().empty()) << "warned although the device is there";
    EXPECT_EQ (chooser.getLastSelectedDevice(), "DorrenZuza");
    // The selected product follows the recognised port, not just the constructor's id.
    EXPECT_EQ ((int) chooser.getSelectedProduct(), 179);
    EXPECT_EQ (chooser.getWidth(), 300);
    EXPECT_EQ (chooser.getHeight(), 200);
    EXPECT_EQ (chooser.getConfirmButton().getBounds(), juce::Rectangle<int> (90, 160, 100, 30));
    EXPECT_EQ (chooser.getCancelButton().getBounds(), juce::Rectangle<int> (190, 160, 100, 30));
    EXPECT_EQ (chooser.getDeviceList().getBounds(), juce::Rectangle<int> (8, 76, 284, 24));

    const auto snapshot = chooser.createComponentSnapshot (chooser.getLocalBounds());
    juce::PNGImageFormat png;
    juce::FileOutputStream out (vexa::test::outputFolder().getChildFile ("DeviceChooser.png"));
    // FileOutputStream opens an existing file at its end, so rewinding and truncating replaces an
    // earlier snapshot instead of appending to it.
    out.setPosition (0);
    out.truncate();
    EXPECT_TRUE (png.writeImageToStream (snapshot, out));

    modes.flags.autoMode = true;
    // With auto mode on, the chooser confirms itself and runChooser needs no user action.
    UpgradePortChooser automatic (modes.flags, 179, {});
    EXPECT_EQ (runChooser (dialogs, automatic, {}), 1);
}

TEST (DeviceChooser, StepOneRefusesGenericSystemPortsOutsideTestMode)
{
    FlagsWithModes modes (false, false);
    Ports ports { "MIDIIN2 (DorrenZuza)" };
    vexa::test::ScriptedDialogs dialogs;
    dialogs.modalTimeoutMs = 300;

    // With a single port that is recognised, the chooser preselects it without warning.
    UpgradePortChooser chooser (modes.flags, 179, {});   // the port is recognised as the product, so no warning
    EXPECT_EQ (chooser.getLastSelectedDevice(), "MIDIIN2 (DorrenZuza)");
    // Outside test mode, confirming the generic system port keeps the dialog open.
    EXPECT_EQ (runChooser (dialogs, chooser, [] (UpgradePortChooser& c) { c.getConfirmButton().triggerClick(); }), -1);
}

TEST (DeviceChooser, StepThreeWithTwoUpgradeModePortsWarnsAndMapsEitherToTheFirst)
{
    FlagsWithModes modes (false, false);
    Ports ports { "Tarvo firmware upgrade 1.3", "DorrenZuza", "Tarvo firmware upgrade 2.0" };
    vexa::test::ScriptedDialogs dialogs;

    dialogs.acknowledge();
    // Passing the upgrade-mode name opens step three. Two upgrade-mode ports raise one warning,
    // answered by acknowledge().
    UpgradePortChooser chooser (modes.flags, 179, "Tarvo firmware upgrade");
    EXPECT_EQ (dialogs.shown().size(), 1u);
    EXPECT_EQ (chooser.getLastSelectedDevice(), manager);

    EXPECT_EQ (runChooser (dialogs, chooser, [] (UpgradePortChooser& c)
    {
        // Selection is by index, because both upgrade-mode ports show the same display name.
        c.getDeviceList().setSelectedItemIndex (2, juce::sendNotificationSync);
        c.getConfirmButton().triggerClick();
    }), 1);

    EXPECT_EQ (chooser.getLastSelectedDevice(), manager);
    // Either entry maps back to the first upgrade-mode port.
    EXPECT_EQ (DeviceHelpers::portNameOfDisplayName (chooser.getLastSelectedDevice()), upgrade13);
}

TEST (DeviceChooser, StepThreeFindsTheOnlyUpgradeModePortAndRefusesNormalPorts)
{
    FlagsWithModes modes (false, false);
    Ports ports { "DorrenZuza", "Tarvo firmware upgrade 1.3" };
    vexa::test::ScriptedDialogs dialogs;
    dialogs.modalTimeoutMs = 300;

    // With only one upgrade-mode port, nothing is shown and that port is preselected.
    UpgradePortChooser chooser (modes.flags, 179, "Tarvo firmware upgrade");
    EXPECT_TRUE (dialogs.shown().empty());
    EXPECT_EQ (chooser.getLastSelectedDevice(), manager);

    EXPECT_EQ (runChooser (dialogs, chooser, [] (UpgradePortChooser& c)
    {
        // At step three a normal port is refused, so the dialog stays open.
        select (c, "DorrenZuza");
        c.getConfirmButton().triggerClick();
    }), -1);
}

TEST (DeviceChooser, AnEmptyListWarnsAndSelectsNothing)
{
    FlagsWithModes modes (false, false);
    // No ports at all.
    Ports ports {};
    vexa::test::ScriptedDialogs dialogs;

    dialogs.acknowledge();
    UpgradePortChooser chooser (modes.flags, 179, {});
    EXPECT_EQ (chooser.getDeviceList().getNumItems(), 0);
    EXPECT_EQ (chooser.getLastSelectedDevice(), "");
    // With nothing selected, the selected product is the unknown one.
    EXPECT_TRUE (chooser.getSelectedProduct().isUnknown());
}
