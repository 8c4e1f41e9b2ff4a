namespace tarvo
{

FileChooserKeys::FileChooserKeys (juce::FileChooserDialogBox& chooserBox, juce::FileBrowserComponent& chooserBrowser)
    : box (chooserBox), browser (chooserBrowser)
{
    // The only text field of the browser is its file name; the folder box above it is a
    // combo box.
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            nameField = editor;

    box.addKeyListener (this);

    if (nameField != nullptr)
        nameField->addKeyListener (this);

    // The window takes the focus only once it is on the screen and the window manager
    // has let it have it: try for a few seconds.
    startTimer (100);
}

FileChooserKeys::~FileChooserKeys()
{
    box.removeKeyListener (this);

    if (nameField != nullptr)
        nameField->removeKeyListener (this);
}

void FileChooserKeys::timerCallback()
{
    // The window takes the focus back to itself when the window manager activates it, which
    // may come after it showed: done only once it is active with the focus in the field.
    const bool settled = nameField == nullptr || (box.isActiveWindow() && nameField->hasKeyboardFocus (false));

    if (settled || --focusTriesLeft <= 0)
    {
        stopTimer();
        return;
    }

    if (box.isShowing() && ! nameField->hasKeyboardFocus (false))
        nameField->grabKeyboardFocus();
}

juce::TextButton* FileChooserKeys::findConfirmButton() const
{
    if (auto* content = box.getContentComponent())
        for (auto* child : content->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (button->getButtonText() == browser.getActionVerb())
                    return button;

    return nullptr;
}

bool FileChooserKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        box.exitModalState (0);
        return true;
    }

    if (nameField == nullptr)
        return false;

    // A name typed while the focus is elsewhere (the file list, a button) goes into the
    // name field, as the user meant it to.
    const auto typed = key.getTextCharacter();
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (! nameField->hasKeyboardFocus (false) && typed >= ' ' && ! key.getModifiers().isCommandDown()
         && dynamic_cast<const juce::TextEditor*> (focused) == nullptr && ! nameField->isReadOnly())
    {
        nameField->grabKeyboardFocus();
        nameField->insertTextAtCaret (juce::String::charToString (typed));
        return true;
    }

    if (! key.isKeyCode (juce::KeyPress::returnKey) || ! nameField->hasKeyboardFocus (false))
        return false;

    // A folder's name, or anything with a path in it, is the browser's own: it opens the
    // folder and keeps the chooser open.
    const auto name = nameField->getText().trim();

    if (name.containsChar (juce::File::getSeparatorChar())
         || browser.getRoot().getChildFile (name).isDirectory())
        return false;

    if (auto* confirm = findConfirmButton(); confirm != nullptr && confirm->isEnabled())
        confirm->triggerClick();

    return true;
}

//==============================================================================
std::optional<juce::File> runFileChooserBox (bool saving, const juce::String& title, const juce::File& startLocation,
                                             const juce::String& wildcard, bool warnAboutOverwriting)
{
    using Browser = juce::FileBrowserComponent;
    const int flags = (saving ? Browser::saveMode : Browser::openMode) | Browser::canSelectFiles;

    juce::WildcardFileFilter filter (wildcard, {}, {});
    Browser browser (flags, startLocation, &filter, nullptr);
    juce::FileChooserDialogBox box (title, {}, browser, warnAboutOverwriting,
                                    browser.findColour (juce::AlertWindow::backgroundColourId));
    FileChooserKeys keys (box, browser);

    if (! box.show())
        return std::nullopt;

    const auto chosen = browser.getSelectedFile (0);
    return chosen == juce::File() ? std::nullopt : std::optional<juce::File> (chosen);
}

} // namespace tarvo
