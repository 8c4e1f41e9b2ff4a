#pragma once

#include <gtest/gtest.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "ScriptedDialogs.h"
#include "SimulatedDevice.h"
#include "SimulatedTiming.h"
#include "TestSupport.h"

namespace vexa::test
{

using Wizard = tarvo::FirmwareUpgradeComponent;

/** The titles of the wizard's device chooser and of its own window. */
inline const juce::String chooseDevice = "Choose Your Tarvo Device";
inline const juce::String manager = "Tarvo firmware upgrade manager";
/** The dialog that ends a successful upgrade, as "title|message". */
inline const juce::String success = "Firmware Upgrade Success|Your firmware has been upgraded!";

/** Clicks a button as the user does (the click arrives through the message loop) and
    returns once everything the click started is over. */
inline void click (juce::Button& button)
{
    ASSERT_TRUE (button.isEnabled()) << "\"" << button.getButtonText() << "\" is disabled";

    bool done = false;
    button.onClick = [&done] { done = true; };
    button.triggerClick();
    const auto clicked = runMessageLoopUntil ([&done] { return done; }, 60000);
    button.onClick = nullptr;

    ASSERT_TRUE (clicked) << "\"" << button.getButtonText() << "\" never reacted";
}

/** Calls a function on the message thread as soon as a condition holds (it looks every
    5 ms, also inside the wizard's waits and transfers, which run the message loop). */
class WhenTrue final : private juce::Timer
{
public:
    WhenTrue (std::function<bool()> conditionToWatch, std::function<void()> actionToRun)
        : condition (std::move (conditionToWatch)), action (std::move (actionToRun))
    {
        startTimer (5);
    }

    ~WhenTrue() override { stopTimer(); }

    bool fired = false;

private:
    void timerCallback() override
    {
        if (condition())
        {
            stopTimer();
            fired = true;
            action();
        }
    }

    std::function<bool()> condition;
    std::function<void()> action;
};

/** Presses the close button of the window around the wizard, as its title bar does. */
inline void pressCloseButton (Wizard& wizard)
{
    auto* window = wizard.findParentComponentOfClass<juce::DocumentWindow>();
    ASSERT_NE (window, nullptr) << "the wizard is in no window";
    window->closeButtonPressed();
}

/** Presses a key in the wizard; returns whether the wizard consumed it. */
inline bool press (Wizard& wizard, const juce::KeyPress& key)
{
    return wizard.keyPressed (key);
}

inline bool press (Wizard& wizard, int keyCode)
{
    return wizard.keyPressed (juce::KeyPress (keyCode));
}

/** How many of the five step buttons are enabled, counted from the first one, or -1
    when the enabled ones are not the first ones. */
inline int enabledStepButtons (Wizard& wizard)
{
    int count = 0;
    for (int n = 0; n < Wizard::numSteps; ++n)
    {
        if (wizard.getStepButton (n).isEnabled())
        {
            if (count != n)
                return -1;
            ++count;
        }
    }
    return count;
}

/** What the program showed, as "kind title|text" lines, for messages and questions. */
inline juce::StringArray alertsShown (const ScriptedDialogs& dialogs)
{
    juce::StringArray alerts;
    for (const auto& d : dialogs.shown())
        if (d.kind == ShownDialog::Kind::message || d.kind == ShownDialog::Kind::messageAsync
            || d.kind == ShownDialog::Kind::okCancel || d.kind == ShownDialog::Kind::yesNo)
            alerts.add (d.title + "|" + d.text);
    return alerts;
}

/** Titles of the modal dialogs and file choosers shown, in order. */
inline juce::StringArray choosersShown (const ScriptedDialogs& dialogs)
{
    juce::StringArray titles;
    for (const auto& d : dialogs.shown())
        if (d.kind == ShownDialog::Kind::modal || d.kind == ShownDialog::Kind::openFile)
            titles.add (d.title);
    return titles;
}

/** A firmware image whose bytes are never 0, so that zero filler cannot hide in it. */
inline juce::MemoryBlock makeImage (size_t size, int seed)
{
    juce::MemoryBlock image (size);
    juce::Random random (seed);
    for (size_t i = 0; i < size; ++i)
        image[i] = (char) (1 + random.nextInt (255));
    return image;
}

/** The device kept exactly this image, followed by nothing but zero filler up to the block size. */
inline ::testing::AssertionResult keptImage (const SimulatedDevice& device, const juce::MemoryBlock& image)
{
    const auto kept = device.receivedImage();
    const auto blocks = (image.getSize() + 511) / 512;

    if (kept.size() != blocks * 512)
        return ::testing::AssertionFailure() << "the device kept " << kept.size() << " bytes, expected " << blocks * 512;

    if (! std::equal (kept.begin(), kept.begin() + (long) image.getSize(), static_cast<const juce::uint8*> (image.getData())))
        return ::testing::AssertionFailure() << "the image the device kept differs";

    if (! std::all_of (kept.begin() + (long) image.getSize(), kept.end(), [] (auto b) { return b == 0; }))
        return ::testing::AssertionFailure() << "the filler after the image is not zero";

    return ::testing::AssertionSuccess();
}

/** The wizard's own waits at a tenth of their length: a simulated unit restarts in about
    20 ms, and the shortened looks for it (400 ms after each request) still outlast that
    many times over on a busy machine. */
constexpr double shortWizardPauses = 0.1;

/** Transfers without the pacing pauses a real boot loader needs (the simulated one has
    no small receive buffer), with short waits for answers that do not come, and with the
    wizard's pauses shortened. */
inline tarvo::TransferTiming fastTransfer()
{
    tarvo::TransferTiming timing;
    timing.pacingPauseMs = -1;
    timing.tickMs = 2;
    timing.wizardPauseScale = shortWizardPauses;
    timing.wait = waitSeeingDueAnswers;
    return timing;
}

/** fastTransfer() with the wizard's waits at the program's own length. */
inline tarvo::TransferTiming fastTransferRealWizardPauses()
{
    auto timing = fastTransfer();
    timing.wizardPauseScale = 1.0;
    return timing;
}

/** Answers for the device chooser: checks the entry preselected, picks another one if
    asked, and clicks "OK" (or "Cancel"). */
inline ScriptedDialogs::ModalScript deviceChooser (juce::String expectPreselected, juce::String pick = {}, bool ok = true)
{
    return [=] (juce::Component& content)
    {
        auto* chooser = dynamic_cast<tarvo::UpgradePortChooser*> (&content);
        ASSERT_NE (chooser, nullptr);

        if (expectPreselected.isNotEmpty())
            EXPECT_EQ (chooser->getDeviceList().getText(), expectPreselected);

        if (pick.isNotEmpty())
        {
            auto& list = chooser->getDeviceList();
            for (int i = 0; i < list.getNumItems(); ++i)
                if (list.getItemText (i) == pick)
                    list.setSelectedItemIndex (i, juce::sendNotificationSync);
            ASSERT_EQ (list.getText(), pick);
        }

        (ok ? chooser->getConfirmButton() : chooser->getCancelButton()).triggerClick();
    };
}

/** A chooser that auto mode confirms by itself: the user does nothing. */
inline ScriptedDialogs::ModalScript untouched()
{
    return [] (juce::Component&) {};
}

} // namespace vexa::test
