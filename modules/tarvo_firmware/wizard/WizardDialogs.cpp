namespace tarvo
{

WizardDialogs::WizardDialogs (juce::Component& wizardToServe)
    : wizard (wizardToServe)
{
}

void WizardDialogs::showMessage (AlertStyle style, const juce::String& title, const juce::String& text)
{
    if (! closed)
        dialogs().showMessage (style, title, text, &wizard);
}

void WizardDialogs::showMessageAsync (AlertStyle style, const juce::String& title, const juce::String& text)
{
    if (! closed)
        dialogs().showMessageAsync (style, title, text, &wizard);
}

bool WizardDialogs::askYesNo (AlertStyle style, const juce::String& title, const juce::String& text)
{
    // An answer that arrives after the close is not taken: the dialog was dismissed.
    return ! closed && dialogs().askYesNo (style, title, text, &wizard) && ! closed;
}

std::optional<juce::File> WizardDialogs::chooseFileToOpen (const juce::String& title, const juce::File& startLocation,
                                                           const juce::String& wildcard)
{
    if (closed)
        return std::nullopt;

    auto chosen = dialogs().chooseFileToOpen (title, startLocation, wildcard);
    return closed ? std::nullopt : chosen;
}

int WizardDialogs::runChooser (juce::Component& chooser, const juce::String& title)
{
    if (closed)
        return 0;

    ModalDialogOptions options;
    options.title = title;
    options.content = &chooser;
    options.dialogOwnsContent = false;
    options.centreAround = &wizard;
    options.escapeKeyCloses = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    openChoosers.emplace_back (&chooser);
    const auto result = dialogs().runModal (options);
    openChoosers.pop_back();

    return closed ? 0 : result;
}

void WizardDialogs::closeAll()
{
    closed = true;

    // The choosers first, the innermost first, through their own windows: the dialog
    // seam may host them off the screen.
    for (auto chooser = openChoosers.rbegin(); chooser != openChoosers.rend(); ++chooser)
        if (*chooser != nullptr)
            exitEnclosingDialog (**chooser, 0);

    // Then whatever else is open over the wizard's window: alerts, a file chooser, the
    // warning a device chooser shows before its own window opens.
    if (auto* window = wizard.getTopLevelComponent(); window != &wizard)
        dismissDialogsAbove (*window);
}

} // namespace tarvo
