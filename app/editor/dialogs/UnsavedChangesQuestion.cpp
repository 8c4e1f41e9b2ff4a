#include "editor/dialogs/UnsavedChangesQuestion.h"

#include <tarvo_gui/tarvo_gui.h>

UnsavedChangesQuestion::UnsavedChangesQuestion (const juce::String& mapName, const juce::String& question)
{
    message.setText ("The map \"" + mapName + "\" has changes that were not saved to a file.\n"
                     + question, juce::dontSendNotification);
    message.setJustificationType (juce::Justification::centredLeft);
    message.setColour (juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible (message);

    const std::pair<juce::TextButton*, Answer> buttons[] = {
        { &saveButton, save }, { &discardButton, discard }, { &cancelButton, cancel },
    };

    for (auto [button, answer] : buttons)
    {
        addAndMakeVisible (*button);
        button->onClick = [this, a = answer] { answerWith (a); };
    }

    // A screen reader reads the question when it takes the focus as the dialog opens;
    // the label would only say it twice.
    setTitle (title);
    setDescription (message.getText());
    message.setAccessible (false);
    saveButton.setDescription ("Saves the map to a file first (Return or S)");
    discardButton.setDescription ("Goes on without saving: the changes are lost (D)");
    cancelButton.setDescription ("Keeps the map as it is and goes no further (Escape)");

    setWantsKeyboardFocus (true);
    setSize (420, 130);
}

void UnsavedChangesQuestion::resized()
{
    message.setBounds (16, 12, getWidth() - 32, 64);

    constexpr int width = 90, height = 26, gap = 10;
    const int y = getHeight() - height - 14;
    cancelButton.setBounds (getWidth() - 16 - width, y, width, height);
    discardButton.setBounds (cancelButton.getX() - gap - width, y, width, height);
    saveButton.setBounds (discardButton.getX() - gap - width, y, width, height);
}

bool UnsavedChangesQuestion::keyPressed (const juce::KeyPress& key)
{
    const auto letter = juce::CharacterFunctions::toUpperCase (key.getTextCharacter());

    if (key.getKeyCode() == juce::KeyPress::returnKey || letter == 'S')
        answerWith (save);
    else if (letter == 'D')
        answerWith (discard);
    else
        return false;   // Escape travels on to the dialog window, which cancels

    return true;
}

void UnsavedChangesQuestion::parentHierarchyChanged()
{
    // The keys work as soon as the dialog shows, without a click into it first. The
    // window shows a moment after it gets its content: look again until it does. The
    // timer is the question's own, so it ends with the question.
    focusTriesLeft = 20;
    startTimer (50);
}

void UnsavedChangesQuestion::timerCallback()
{
    if (isShowing())
        grabKeyboardFocus();
    else if (--focusTriesLeft > 0)
        return;

    stopTimer();
}

void UnsavedChangesQuestion::answerWith (Answer answer)
{
    tarvo::exitEnclosingDialog (*this, answer);
}
