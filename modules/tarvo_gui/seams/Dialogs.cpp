namespace tarvo
{

namespace
{
    std::atomic<Dialogs*> installedDialogs { nullptr };

    juce::MessageBoxIconType iconFor (AlertStyle style)
    {
        switch (style)
        {
            case AlertStyle::information: return juce::MessageBoxIconType::InfoIcon;
            case AlertStyle::warning:     return juce::MessageBoxIconType::WarningIcon;
            case AlertStyle::plain:       break;
        }
        return juce::MessageBoxIconType::NoIcon;
    }
}

Dialogs& dialogs()
{
    if (auto* installed = installedDialogs.load())
        return *installed;

    static FrameworkDialogs frameworkDialogs;
    return frameworkDialogs;
}

void setDialogs (Dialogs* dialogsToUse)
{
    installedDialogs = dialogsToUse;
}

//==============================================================================
void FrameworkDialogs::showMessage (AlertStyle style, const juce::String& title, const juce::String& text,
                                    juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBox (iconFor (style), title, text, {}, associatedComponent);
}

void FrameworkDialogs::showMessageAsync (AlertStyle style, const juce::String& title, const juce::String& text,
                                         juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBoxAsync (iconFor (style), title, text, {}, associatedComponent);
}

bool FrameworkDialogs::askOkCancel (AlertStyle style, const juce::String& title, const juce::String& text,
                                    juce::Component* associatedComponent)
{
    return juce::AlertWindow::showOkCancelBox (iconFor (style), title, text, {}, {}, associatedComponent);
}

bool FrameworkDialogs::askYesNo (AlertStyle style, const juce::String& title, const juce::String& text,
                                 juce::Component* associatedComponent)
{
    return juce::AlertWindow::showOkCancelBox (iconFor (style), title, text, "Yes", "No", associatedComponent);
}

std::optional<juce::File> FrameworkDialogs::chooseFileToOpen (const juce::String& title, const juce::File& startLocation,
                                                              const juce::String& wildcard)
{
    if (! juce::FileChooser::isPlatformDialogAvailable())
        return runFileChooserBox (false, title, startLocation, wildcard, false);

    juce::FileChooser chooser (title, startLocation, wildcard, true);
    if (chooser.browseForFileToOpen())
        return chooser.getResult();
    return std::nullopt;
}

std::optional<juce::File> FrameworkDialogs::chooseFileToSave (const juce::String& title, const juce::File& startLocation,
                                                              const juce::String& wildcard, bool warnAboutOverwriting)
{
    if (! juce::FileChooser::isPlatformDialogAvailable())
        return runFileChooserBox (true, title, startLocation, wildcard, warnAboutOverwriting);

    juce::FileChooser chooser (title, startLocation, wildcard, true);
    if (chooser.browseForFileToSave (warnAboutOverwriting))
        return chooser.getResult();
    return std::nullopt;
}

void fillLaunchOptions (juce::DialogWindow::LaunchOptions& launch, const ModalDialogOptions& options)
{
    launch.dialogTitle = options.title;
    launch.dialogBackgroundColour = options.background;
    launch.componentToCentreAround = options.centreAround;
    launch.escapeKeyTriggersCloseButton = options.escapeKeyCloses;
    launch.useNativeTitleBar = options.useNativeTitleBar;
    launch.resizable = options.resizable;
    launch.useBottomRightCornerResizer = false;

    if (options.dialogOwnsContent)
        launch.content.setOwned (options.content);
    else
        launch.content.setNonOwned (options.content);
}

namespace
{
    /** The framework's dialog window, except that its close button asks the content:
        a window whose content runs a long operation must not vanish under it. */
    class ContentClosedDialogWindow final : public juce::DialogWindow
    {
    public:
        explicit ContentClosedDialogWindow (const ModalDialogOptions& options)
            : juce::DialogWindow (options.title, options.background, options.escapeKeyCloses, true,
                                  options.centreAround != nullptr
                                      ? juce::Component::getApproximateScaleFactorForComponent (options.centreAround)
                                      : 1.0f)
        {
            if (options.dialogOwnsContent)
                setContentOwned (options.content, true);
            else
                setContentNonOwned (options.content, true);

            centreAroundComponent (options.centreAround, getWidth(), getHeight());
            setResizable (options.resizable, false);
            setUsingNativeTitleBar (options.useNativeTitleBar);
        }

        void closeButtonPressed() override
        {
            if (auto* content = getContentComponent())
                content->userTriedToCloseWindow();
            else
                setVisible (false);
        }
    };

    juce::DialogWindow* launchDialog (const ModalDialogOptions& options)
    {
        if (! options.closeButtonAsksContent)
        {
            juce::DialogWindow::LaunchOptions launch;
            fillLaunchOptions (launch, options);
            return launch.launchAsync();
        }

        auto* window = new ContentClosedDialogWindow (options);
        window->enterModalState (true, nullptr, true);
        return window;
    }
}

int FrameworkDialogs::runModal (const ModalDialogOptions& options)
{
    return launchDialog (options)->runModalLoop();
}

void FrameworkDialogs::launchAsync (const ModalDialogOptions& options)
{
    launchDialog (options);
}

//==============================================================================
void exitEnclosingDialog (juce::Component& content, int result)
{
    if (auto* hosted = content.findParentComponentOfClass<HostedDialogWindow>())
        hosted->finish (result);
    else if (auto* dialog = content.findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}

void closeEnclosingDialog (juce::Component& content)
{
    if (auto* dialog = content.findParentComponentOfClass<juce::DialogWindow>())
        dialog->closeButtonPressed();
}

} // namespace tarvo
