// The "Firmware Version" chooser, headless: items, preselection, layout, the download
// address, and how OK and Cancel end the dialog around it.
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <tarvo_firmware/tarvo_firmware.h>

using vexa::test::itemTexts;

namespace
{
    // A nullptr version leaves the attribute absent, which the chooser shows as an empty version.
    juce::ValueTree entry (const char* pid, const char* name, const char* version, const char* fw)
    {
        juce::ValueTree e ("firmware");
        e.setProperty ("pid", pid, nullptr);
        e.setProperty ("name", name, nullptr);
        if (version != nullptr)
            e.setProperty ("version", version, nullptr);
        e.setProperty ("fw", fw, nullptr);
        return e;
    }

    /** Two entries for 179 as the catalogue client leaves them. */
    juce::ValueTree twoEntries()
    {
        juce::ValueTree tree ("firmwares");
        tree.appendChild (entry ("179", "N1", "1.02", "dz/n1-102.bin"), nullptr);
        tree.appendChild (entry ("179", "DorrenZuza beta", nullptr, "dz/beta.bin"), nullptr);
        return tree;
    }

    /** Runs the chooser through the dialog seam with a script; returns the dialog's result. */
    int runChooser (tarvo::FirmwareSelectComponent& chooser, vexa::test::ScriptedDialogs& dialogs,
                    std::function<void (tarvo::FirmwareSelectComponent&)> script)
    {
        // The script must be registered before runModal; it runs on the component once the dialog
        // titled "Firmware Version" opens.
        dialogs.driveModal ([script] (juce::Component& c) { script (dynamic_cast<tarvo::FirmwareSelectComponent&> (c)); },
                            "Firmware Version");
        tarvo::ModalDialogOptions options;
        options.title = "Firmware Version";
        // content points at the caller's chooser, so one chooser can be run several times in a
        // row.
        options.content = &chooser;
        return tarvo::dialogs().runModal (options);
    }
}

TEST (FirmwareSelectComponent, ListsEachEntryAsNameAndVersionAndPreselectsTheFirst)
{
    tarvo::FirmwareSelectComponent chooser (twoEntries());
    auto& box = chooser.getComboBox();

    EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
    EXPECT_EQ (chooser.getWidth(), 300);
    EXPECT_EQ (chooser.getHeight(), 200);

    // Item text is the name, " V" and the version, so the entry with no version reads "DorrenZuza
    // beta V"; ids start at 1.
    EXPECT_EQ (itemTexts (box), juce::StringArray ("N1 V1.02", "DorrenZuza beta V"));
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemId (1), 2);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "N1 V1.02");

    EXPECT_EQ (chooser.getOkButton().getButtonText(), "OK");
    EXPECT_EQ (chooser.getCancelButton().getButtonText(), "Cancel");
    for (auto* child : chooser.getChildren())
        EXPECT_TRUE (child->isVisible());
    EXPECT_EQ (chooser.getNumChildComponents(), 3);

    // Lets pending async notifications arrive, showing the preselection does not retrigger a
    // change.
    vexa::test::runMessageLoop (20); // the preselection's notification arrives and changes nothing
    EXPECT_EQ (box.getSelectedId(), 1);
}

TEST (FirmwareSelectComponent, LayoutFollowsTheSize)
{
    struct Case { int w, h; juce::Rectangle<int> combo, ok, cancel; };
    // In the second row h/2 uses integer division: 301/2 = 150, so y = 126; the strip's y = 301 -
    // 30 - 10 = 261, Cancel's x = 451 - 10 - 100 = 341 and OK's 241.
    const Case cases[] = {
        // combo: x 8, y h/2 - 24, w - 16 wide, 24 high; the bottom 30-pixel strip moved
        // 10 left and 10 up, "Cancel" its right 100 pixels and "OK" the next 100.
        { 300, 200, { 8, 76, 284, 24 },  { 90, 160, 100, 30 },  { 190, 160, 100, 30 } },
        { 451, 301, { 8, 126, 435, 24 }, { 241, 261, 100, 30 }, { 341, 261, 100, 30 } },
    };

    tarvo::FirmwareSelectComponent chooser (twoEntries());

    for (const auto& c : cases)
    {
        chooser.setSize (c.w, c.h);
        EXPECT_EQ (chooser.getComboBox().getBounds(), c.combo);
        EXPECT_EQ (chooser.getOkButton().getBounds(), c.ok);
        EXPECT_EQ (chooser.getCancelButton().getBounds(), c.cancel);
    }
}

TEST (FirmwareSelectComponent, DownloadUrlIsTheServersBaseAndTheSelectedEntrysPath)
{
    tarvo::FirmwareServerAddress::ScopedOverride server ("http://127.0.0.1:9/fw/");

    auto tree = twoEntries();
    tarvo::FirmwareSelectComponent chooser (tree);

    EXPECT_EQ (chooser.getDownloadUrl().toString (false), "http://127.0.0.1:9/fw/dz/n1-102.bin");

    tree.getChild (1).setProperty ("fw", "changed.bin", nullptr);   // the chooser keeps its own copy
    // Emptying the source tree as well checks that the copy does not depend on it.
    tree.removeAllChildren (nullptr);

    chooser.getComboBox().setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (chooser.getDownloadUrl().toString (false), "http://127.0.0.1:9/fw/dz/beta.bin");

    // ComboBox id 0 means nothing is selected.
    chooser.getComboBox().setSelectedId (0, juce::dontSendNotification);
    EXPECT_TRUE (chooser.getDownloadUrl().isEmpty()) << "no selection";

    tarvo::FirmwareSelectComponent empty (juce::ValueTree ("firmwares"));
    EXPECT_EQ (empty.getComboBox().getNumItems(), 0);
    EXPECT_TRUE (empty.getDownloadUrl().isEmpty());

    // Braces avoid the most vexing parse, which would make parentheses declare a function.
    tarvo::FirmwareSelectComponent invalid { juce::ValueTree() };
    EXPECT_TRUE (invalid.getDownloadUrl().isEmpty());
}

TEST (FirmwareSelectComponent, OkConfirmsCancelClosesAndMicrosoftIsNeverConfirmed)
{
    vexa::test::ScriptedDialogs dialogs;

    tarvo::FirmwareSelectComponent chooser (twoEntries());
    // OK ends the dialog with 1, Cancel with 0.
    EXPECT_EQ (runChooser (chooser, dialogs, [] (auto& c) { c.getOkButton().triggerClick(); }), 1);
    EXPECT_EQ (runChooser (chooser, dialogs, [] (auto& c) { c.getCancelButton().triggerClick(); }), 0);
    EXPECT_FALSE (dialogs.shown().back().leftOpen) << "Cancel closes the dialog like its close button";

    auto tree = twoEntries();
    tree.appendChild (entry ("179", "For microsoft GS", "1", "ms.bin"), nullptr);
    tarvo::FirmwareSelectComponent withMicrosoft (tree);

    // OK does nothing on the Microsoft item, so the dialog stays open; the scripted timeout ends
    // it with 0 and marks it left open.
    dialogs.modalTimeoutMs = 300;
    const auto result = runChooser (withMicrosoft, dialogs, [] (auto& c)
    {
        // Synchronous notification, so the chooser handles the new selection before the click
        // arrives.
        c.getComboBox().setSelectedId (3, juce::sendNotificationSync);
        c.getOkButton().triggerClick();
    });
    EXPECT_EQ (result, 0);
    EXPECT_TRUE (dialogs.shown().back().leftOpen) << "OK on a Microsoft item does nothing";

    // Every scripted answer registered above was consumed by a dialog.
    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST (FirmwareSelectComponent, AutoModeConfirmsTheFirstEntryByItself)
{
    vexa::test::ScriptedDialogs dialogs;
    tarvo::FirmwareServerAddress::ScopedOverride server ("http://127.0.0.1:9/");
    // The second argument turns on auto mode: the script does nothing, yet the dialog returns 1
    // with the first entry selected.
    tarvo::FirmwareSelectComponent chooser (twoEntries(), true);

    EXPECT_EQ (runChooser (chooser, dialogs, [] (auto&) {}), 1);
    EXPECT_EQ (chooser.getDownloadUrl().toString (false), "http://127.0.0.1:9/dz/n1-102.bin");
}

TEST (FirmwareSelectComponent, RendersHeadless)
{
    tarvo::FirmwareSelectComponent chooser (twoEntries());

    const auto image = chooser.createComponentSnapshot (chooser.getLocalBounds());
    EXPECT_EQ (image.getWidth(), 300);
    EXPECT_EQ (image.getHeight(), 200);

    // Something was drawn where the combo box and the buttons are.
    const auto background = image.getPixelAt (150, 20);
    // (20, 88) lies inside the combo's bounds {8, 76, 284, 24} and (240, 175) inside Cancel's
    // {190, 160, 100, 30}, while (150, 20) is above both.
    EXPECT_NE (image.getPixelAt (20, 88), background);
    EXPECT_NE (image.getPixelAt (240, 175), background);

    // For a person to look at: on the background of the dialog window it runs in.
    juce::Image picture (juce::Image::ARGB, 300, 200, true);
    {
        juce::Graphics g (picture);
        // The snapshot has transparent areas, so the dialog's default background is painted
        // underneath first.
        g.fillAll (tarvo::ModalDialogOptions().background);
        g.drawImageAt (image, 0, 0);
    }

    auto file = vexa::test::outputFolder().getChildFile ("FirmwareSelectComponent.png");
    // Deleted first so an old picture is not left behind looking current if this run fails to
    // write.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
}
