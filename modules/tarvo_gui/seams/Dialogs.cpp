/*
 * Routes every dialog through one process-wide Dialogs object, by default a function-static
 * FrameworkDialogs that maps the calls onto the framework's alert windows, file choosers and
 * dialog windows. setDialogs swaps that object atomically. makeDialog builds each modal window,
 * either from the framework's launch options or as a window whose close button defers to its
 * content. The free functions at the end close dialogs from outside, either through the window
 * around a piece of content or by walking the modal stack above a window.
 */
namespace tarvo
{

namespace
{
    // Not owned: whoever calls setDialogs keeps the object alive while it is installed.
    std::atomic<Dialogs*> installedDialogs { nullptr };

    juce::MessageBoxIconType iconFor (AlertStyle style)
    {
        switch (style)
        {
            case AlertStyle::information: return juce::MessageBoxIconType::InfoIcon;
            case AlertStyle::warning:     return juce::MessageBoxIconType::WarningIcon;
            case AlertStyle::plain:       break;
        }
        // Plain, and any value outside the enumerators, falls through to no icon.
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
    // A Yes/No question reuses the OK/Cancel box with its buttons renamed, so Yes maps to true.
    return juce::AlertWindow::showOkCancelBox (iconFor (style), title, text, "Yes", "No", associatedComponent);
}

std::optional<juce::File> FrameworkDialogs::chooseFileToOpen (const juce::String& title, const juce::File& startLocation,
                                                              const juce::String& wildcard)
{
    // When no native dialog exists, runFileChooserBox is used instead; for opening, it is never
    // asked to warn about overwriting.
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

    // Owned content is deleted with the window; non-owned content stays with the caller and
    // outlives the window.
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
        // The scale factor follows the component the window centres on, or 1 when it centres on
        // the screen; the fourth argument adds the window to the desktop.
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

            // The window takes its size from the content set just above, so centring has to come
            // after it.
            centreAroundComponent (options.centreAround, getWidth(), getHeight());
            setResizable (options.resizable, false);
            setUsingNativeTitleBar (options.useNativeTitleBar);
        }

        void closeButtonPressed() override
        {
            // Only a window without content hides itself; otherwise the decision, and any exit,
            // belongs to userTriedToCloseWindow.
            if (auto* content = getContentComponent())
                content->userTriedToCloseWindow();
            else
                setVisible (false);
        }
    };

    std::unique_ptr<juce::DialogWindow> makeDialog (const ModalDialogOptions& options)
    {
        // Only this flag picks the custom window; otherwise the framework's launch options build a
        // standard one.
        if (options.closeButtonAsksContent)
            return std::make_unique<ContentClosedDialogWindow> (options);

        juce::DialogWindow::LaunchOptions launch;
        fillLaunchOptions (launch, options);
        return std::unique_ptr<juce::DialogWindow> (launch.create());
    }
}

int FrameworkDialogs::runModal (const ModalDialogOptions& options)
{
    // The window lives until its own loop has returned. Left to the framework, a dialog
    // that ends while another one runs inside it (a chooser opened by the wizard) would be
    // deleted, with the content it owns, in the inner loop, under the code that waits there.
    const auto window = makeDialog (options);
    // The window goes modal without being deleted on dismissal: the unique_ptr, not the framework,
    // deletes it once runModalLoop returns.
    window->enterModalState (true, nullptr, false);
    return window->runModalLoop();
}

void FrameworkDialogs::launchAsync (const ModalDialogOptions& options)
{
    // The window is released to the framework, which deletes it on dismissal because the last
    // argument asks for that.
    makeDialog (options).release()->enterModalState (true, nullptr, true);
}

//==============================================================================
void exitEnclosingDialog (juce::Component& content, int result)
{
    // A hosted window is tried first: it is also a DialogWindow, but the framework's loop does not
    // drive it, so exitModalState would not end it.
    if (auto* hosted = content.findParentComponentOfClass<HostedDialogWindow>())
        hosted->finish (result);
    else if (auto* dialog = content.findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
}

void closeEnclosingDialog (juce::Component& content)
{
    // Hosted windows are DialogWindows too, so this reaches their closeButtonPressed override,
    // which finishes with 0 unless it defers to the content.
    if (auto* dialog = content.findParentComponentOfClass<juce::DialogWindow>())
        dialog->closeButtonPressed();
}

void dismissDialogsAbove (juce::Component& window)
{
    auto& modal = *juce::ModalComponentManager::getInstance();

    // A window that is not modal has nothing stacked over it.
    if (! modal.isModal (&window))
        return;

    // Index 0 is the front one. Collected first: a dialog that ends drops out of the count.
    juce::Array<juce::Component::SafePointer<juce::Component>> above;

    for (int i = 0; i < modal.getNumModalComponents(); ++i)
    {
        auto* component = modal.getModalComponent (i);

        // Every component before the window in the stack is in front of it, so the walk stops at
        // the window itself.
        if (component == &window)
            break;

        above.add (component);
    }

    for (auto& dialog : above)
        if (dialog != nullptr)
            dialog->exitModalState (0);
}

} // namespace tarvo
