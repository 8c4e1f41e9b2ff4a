/*
 * Tests a port chooser shown as a modal dialog. ScriptedDialogs drives the dialog by its title,
 * runs a user action on the chooser inside it, and reports whether it was left open. A rule on the
 * shown name decides what may be confirmed; preselection, a refused confirm and confirming without
 * a click are each checked.
 */
#include <gtest/gtest.h>

#include <tarvo_gui/tarvo_gui.h>

#include "ScriptedDialogs.h"
#include "TestSupport.h"

namespace
{
    const char* const portChooserTitle = "Pick a port";

    /** Runs the chooser in a scripted modal dialog; the dialog's result, -1 when it stayed open. */
    int runPortChooser (tarvo::PortChooser& chooser, std::function<void (tarvo::PortChooser&)> userAction)
    {
        vexa::test::ScriptedDialogs dialogs;
        // modalTimeoutMs bounds how long the scripted run waits on the dialog before it is
        // reported as left open.
        dialogs.modalTimeoutMs = 300;
        dialogs.driveModal ([userAction] (juce::Component& content)
                            {
                                if (userAction)
                                    userAction (dynamic_cast<tarvo::PortChooser&> (content));
                            },
                            portChooserTitle);

        tarvo::ModalDialogOptions options;
        options.title = portChooserTitle;
        options.content = &chooser;
        const auto result = tarvo::dialogs().runModal (options);
        // Looks at the last dialog shown, the one this call opened.
        return dialogs.shown().back().leftOpen ? -1 : result;
    }

    /** Three ports, of which only "Good" may be confirmed. */
    tarvo::PortChoice onlyGoodConfirms()
    {
        tarvo::PortChoice choice;
        choice.names = { "Bad", "Good", "Other" };
        choice.confirmText = "Take";
        choice.mayConfirm = [] (const juce::String& shown) { return shown == "Good"; };
        return choice;
    }
}

TEST (PortChooser, PreselectsTheNameGivenElseTheFirst)
{
    // Preselecting -1 falls back to the first name.
    const struct { int preselected; const char* shown; } cases[] = {
        { 1,  "Good" },
        { -1, "Bad" },      // nothing to preselect
        { 0,  "Bad" },
    };

    for (const auto& c : cases)
    {
        auto choice = onlyGoodConfirms();
        choice.preselected = c.preselected;
        tarvo::PortChooser chooser (choice);
        EXPECT_EQ (chooser.getDeviceList().getText(), c.shown) << c.preselected;
        EXPECT_EQ (chooser.getLastSelectedDevice(), c.shown) << c.preselected;
        EXPECT_EQ (chooser.getConfirmButton().getButtonText(), "Take");
    }
}

TEST (PortChooser, ARefusedConfirmLeavesTheDialogOpen)
{
    tarvo::PortChooser chooser (onlyGoodConfirms());

    // Bad, shown first by default, is refused, so the dialog stays open.
    EXPECT_EQ (runPortChooser (chooser, [] (tarvo::PortChooser& c) { c.getConfirmButton().triggerClick(); }), -1);

    EXPECT_EQ (runPortChooser (chooser, [] (tarvo::PortChooser& c)
    {
        // Selects Good with a synchronous notification so the chooser knows it before the click;
        // the result is 1, which is also Good's index here.
        c.getDeviceList().setSelectedItemIndex (1, juce::sendNotificationSync);
        c.getConfirmButton().triggerClick();
    }), 1);
    // The same chooser is run twice, and it remembers the last name selected.
    EXPECT_EQ (chooser.getLastSelectedDevice(), "Good");

    // Without a rule nothing can be confirmed.
    tarvo::PortChoice noRule;
    noRule.names = { "Good" };
    // noRule sets no mayConfirm, so even its only name cannot be confirmed.
    tarvo::PortChooser unconfirmable (noRule);
    EXPECT_EQ (runPortChooser (unconfirmable, [] (tarvo::PortChooser& c) { c.getConfirmButton().triggerClick(); }), -1);
}

TEST (PortChooser, ConfirmsByItselfOnlyWhatMayBeConfirmed)
{
    auto choice = onlyGoodConfirms();
    choice.confirmsByItself = true;

    choice.preselected = 1;
    tarvo::PortChooser good (choice);
    // No user action: confirmsByItself closes the dialog for a preselected Good and leaves it open
    // for Bad.
    EXPECT_EQ (runPortChooser (good, {}), 1);

    choice.preselected = 0;
    tarvo::PortChooser bad (choice);
    EXPECT_EQ (runPortChooser (bad, {}), -1);
}
