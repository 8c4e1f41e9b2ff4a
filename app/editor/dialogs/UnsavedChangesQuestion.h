#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The question before a user-defined map that was changed but not saved goes (the
    program ends, or a file replaces the map): Save, Discard or Cancel. It runs in a modal dialog and ends it with its
    answer; Return or S answers Save, D Discard, Escape (or the close button) Cancel. */
class UnsavedChangesQuestion final : public juce::Component,
                                     private juce::Timer
{
public:
    enum Answer { cancel = 0, save = 1, discard = 2 };

    /** The title of its dialog window. */
    static constexpr const char* title = "Unsaved changes";

    /** The question at the program's end. */
    static constexpr const char* beforeQuitting = "Save them before quitting?";

    /** The question names the map, and what is about to happen to it. */
    UnsavedChangesQuestion (const juce::String& mapName, const juce::String& question);

    juce::String getText() const                  { return message.getText(); }
    juce::TextButton& getSaveButton() noexcept     { return saveButton; }
    juce::TextButton& getDiscardButton() noexcept  { return discardButton; }
    juce::TextButton& getCancelButton() noexcept   { return cancelButton; }

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;

private:
    void answerWith (Answer answer);
    void timerCallback() override;

    int focusTriesLeft = 0;

    juce::Label message;
    juce::TextButton saveButton { "Save" }, discardButton { "Discard" }, cancelButton { "Cancel" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnsavedChangesQuestion)
};
