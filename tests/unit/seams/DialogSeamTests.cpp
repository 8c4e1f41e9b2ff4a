/*
 * Checks the ScriptedDialogs test seam. While one is alive, tarvo::dialogs() calls are answered
 * from its script in order, and each shown dialog is recorded with its kind, style, text, wildcard
 * and whether it was left open. A call with no scripted step fails the running test. TwoButtons
 * stands in for modal content that ends its own dialog through the tarvo helpers.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "ScriptedDialogs.h"

namespace
{
    /** A chooser-like component: OK ends its dialog with 1, Cancel presses the close button. */
    struct TwoButtons final : juce::Component, juce::Button::Listener
    {
        TwoButtons()
        {
            addAndMakeVisible (ok);
            addAndMakeVisible (cancel);
            ok.addListener (this);
            cancel.addListener (this);
        }

        void buttonClicked (juce::Button* b) override
        {
            // OK exits the enclosing dialog with 1; Cancel closes it, which runModal reports as 0.
            if (b == &ok)
                tarvo::exitEnclosingDialog (*this, 1);
            else
                tarvo::closeEnclosingDialog (*this);
        }

        juce::TextButton ok { "OK" }, cancel { "Cancel" };
    };
}

TEST (ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown)
{
    const auto chosen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("x.vexa");
    vexa::test::ScriptedDialogs dialogs;
    // The steps are chained in the order the four calls below consume them; allAnswersUsed
    // confirms none was left over.
    dialogs.acknowledge ("Send").answer (true).answer (false, "Firmware").chooseFile (chosen);

    tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, "Send Mapping", "Done!");
    EXPECT_TRUE (tarvo::dialogs().askOkCancel (tarvo::AlertStyle::information, "Firmware Upgrader about to start", "..."));
    EXPECT_FALSE (tarvo::dialogs().askYesNo (tarvo::AlertStyle::information, "Firmware Upgrade", "leave?"));
    EXPECT_EQ (tarvo::dialogs().chooseFileToSave ("Save Mapping", {}, "*.vexa", true), chosen);

    ASSERT_EQ (dialogs.shown().size(), 4u);
    EXPECT_EQ (dialogs.shown()[0].kind, vexa::test::ShownDialog::Kind::messageAsync);
    EXPECT_EQ (dialogs.shown()[0].style, tarvo::AlertStyle::warning);
    EXPECT_EQ (dialogs.shown()[0].text, "Done!");
    EXPECT_EQ (dialogs.shown()[3].wildcard, "*.vexa");
    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST (ScriptedDialogs, ModalContentEndsItsOwnDialog)
{
    vexa::test::ScriptedDialogs dialogs;
    TwoButtons content;

    // The three drivers serve the three runModal calls in turn: OK gives 1, Cancel gives 0, and
    // the one that clicks nothing ends after modalTimeoutMs with 0 and is recorded as left open.
    dialogs.driveModal ([] (juce::Component& c) { dynamic_cast<TwoButtons&> (c).ok.triggerClick(); });
    dialogs.driveModal ([] (juce::Component& c) { dynamic_cast<TwoButtons&> (c).cancel.triggerClick(); });
    dialogs.modalTimeoutMs = 200;
    dialogs.driveModal ([] (juce::Component&) {});

    tarvo::ModalDialogOptions options;
    options.title = "Choose";
    options.content = &content;

    EXPECT_EQ (tarvo::dialogs().runModal (options), 1);
    EXPECT_EQ (tarvo::dialogs().runModal (options), 0);
    EXPECT_EQ (tarvo::dialogs().runModal (options), 0);
    EXPECT_TRUE (dialogs.shown()[2].leftOpen);
    EXPECT_FALSE (dialogs.shown()[0].leftOpen);
    EXPECT_EQ (content.getParentComponent(), nullptr) << "the host lets go of content it does not own";
}

TEST (ScriptedDialogs, UnexpectedDialogFailsTheTest)
{
    // The block must raise a nonfatal failure whose message contains "unexpected message", because
    // showMessage has no scripted step.
    EXPECT_NONFATAL_FAILURE (
        {
            vexa::test::ScriptedDialogs dialogs;
            tarvo::dialogs().showMessage (tarvo::AlertStyle::plain, "Surprise", "text");
        },
        "unexpected message");
}

TEST (DialogHelpers, DoNothingOutsideADialog)
{
    TwoButtons loose;
    // Outside any dialog, both helpers must return without effect; reaching SUCCEED is the whole
    // check.
    tarvo::exitEnclosingDialog (loose, 1);
    tarvo::closeEnclosingDialog (loose);
    SUCCEED();
}
