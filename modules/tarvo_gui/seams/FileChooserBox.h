#pragma once

namespace tarvo
{

/** The framework's own file chooser window, for where the desktop has no chooser of its
    own (a Linux desktop without zenity or kdialog). As the framework builds it, it opens
    with no keyboard focus and its name field swallows Return and Escape, so a user
    cannot save by typing a name and Return. Here it opens with the focus in the name
    field, Return there confirms (a folder's name or path opens the folder instead) and
    Escape cancels, wherever the focus is. Blocks until it is closed; an empty optional
    when it was cancelled. */
std::optional<juce::File> runFileChooserBox (bool saving, const juce::String& title, const juce::File& startLocation,
                                             const juce::String& wildcard, bool warnAboutOverwriting);

/** What runFileChooserBox adds to the framework's chooser window: the focus in the name
    field once the window shows, Return and Escape. Lives as long as the window. */
class FileChooserKeys final : private juce::KeyListener,
                              private juce::Timer
{
public:
    FileChooserKeys (juce::FileChooserDialogBox& box, juce::FileBrowserComponent& browser);
    ~FileChooserKeys() override;

    /** The chooser's name field (null if the framework's layout ever lacks one). */
    juce::TextEditor* getNameField() const noexcept   { return nameField; }

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    void timerCallback() override;
    juce::TextButton* findConfirmButton() const;

    juce::FileChooserDialogBox& box;
    juce::FileBrowserComponent& browser;
    juce::TextEditor* nameField = nullptr;
    int focusTriesLeft = 50;

    JUCE_DECLARE_NON_COPYABLE (FileChooserKeys)
};

} // namespace tarvo
