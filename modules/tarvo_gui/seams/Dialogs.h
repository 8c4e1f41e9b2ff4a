#pragma once

namespace tarvo
{

/** The looks of an alert; questions add a second button. */
enum class AlertStyle
{
    plain,
    information,
    warning
};

/** How a component is shown in a modal dialog window. */
struct ModalDialogOptions
{
    juce::String title;
    juce::Component* content = nullptr;      // shown in the dialog
    bool dialogOwnsContent = false;
    juce::Component* centreAround = nullptr; // null centres on the screen
    bool escapeKeyCloses = true;
    bool useNativeTitleBar = true;
    bool resizable = false;
    juce::Colour background { 0xffeeeeee };
    /** The window's close button (and the system's request to close the window) asks the
        content through Component::userTriedToCloseWindow instead of closing; the content
        may refuse, or end the dialog itself with exitEnclosingDialog. */
    bool closeButtonAsksContent = false;
};

/** Every alert, file chooser and modal dialog the program shows goes through here,
    so that tests can answer them. The default shows the framework's own windows.
*/
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /** A message with one button; blocks until it is dismissed. */
    virtual void showMessage (AlertStyle style, const juce::String& title, const juce::String& text,
                              juce::Component* associatedComponent = nullptr) = 0;
    /** A message with one button; returns at once. */
    virtual void showMessageAsync (AlertStyle style, const juce::String& title, const juce::String& text,
                                   juce::Component* associatedComponent = nullptr) = 0;
    /** OK/Cancel question; true for OK. */
    virtual bool askOkCancel (AlertStyle style, const juce::String& title, const juce::String& text,
                              juce::Component* associatedComponent = nullptr) = 0;
    /** Yes/No question; true for Yes. */
    virtual bool askYesNo (AlertStyle style, const juce::String& title, const juce::String& text,
                           juce::Component* associatedComponent = nullptr) = 0;

    /** The native chooser for a file to open; an empty optional when cancelled. */
    virtual std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startLocation,
                                                        const juce::String& wildcard) = 0;
    /** The native chooser for a file to save; an empty optional when cancelled. */
    virtual std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startLocation,
                                                        const juce::String& wildcard, bool warnAboutOverwriting) = 0;

    /** Runs a component in a modal dialog window; returns the dialog's modal result. */
    virtual int runModal (const ModalDialogOptions& options) = 0;
    /** Shows a component in a dialog window that does not block. */
    virtual void launchAsync (const ModalDialogOptions& options) = 0;
};

/** The dialogs in use: the framework's unless another implementation was installed. */
Dialogs& dialogs();

/** Installs dialogs (not owned) for the whole process; nullptr goes back to the framework's. */
void setDialogs (Dialogs* dialogsToUse);

/** The framework's alert windows, native file choosers and dialog windows. */
class FrameworkDialogs final : public Dialogs
{
public:
    void showMessage (AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    void showMessageAsync (AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    bool askOkCancel (AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    bool askYesNo (AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    std::optional<juce::File> chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    std::optional<juce::File> chooseFileToSave (const juce::String&, const juce::File&, const juce::String&, bool) override;
    int runModal (const ModalDialogOptions&) override;
    void launchAsync (const ModalDialogOptions&) override;
};

/** A dialog window that is driven by something other than the framework's modal loop:
    the scripted dialogs of the tests host choosers in one, off the screen. */
class HostedDialogWindow : public juce::DialogWindow
{
public:
    using juce::DialogWindow::DialogWindow;

    /** Ends the dialog with this result, as exitModalState does for a real one. */
    virtual void finish (int result) = 0;

    void closeButtonPressed() override
    {
        if (auto* content = getContentComponent(); content != nullptr && closeButtonAsksContent)
            content->userTriedToCloseWindow();
        else
            finish (0);
    }

    /** See ModalDialogOptions::closeButtonAsksContent. */
    bool closeButtonAsksContent = false;
};

/** Ends the modal state of the dialog window around a component with this result.
    Does nothing when the component is not inside a dialog window. */
void exitEnclosingDialog (juce::Component& content, int result);

/** Presses the close button of the dialog window around a component (result 0).
    Does nothing when the component is not inside a dialog window. */
void closeEnclosingDialog (juce::Component& content);

/** Ends, with result 0, every modal dialog that was opened over a modal window and is
    still open, the front one first: an alert as dismissed (its Cancel or No), a file
    chooser as cancelled, a dialog window as closed. Does nothing when the window is not
    modal. The dialogs' own loops return once the message loop runs again. */
void dismissDialogsAbove (juce::Component& window);

/** Fills the framework's launch options from ours. */
void fillLaunchOptions (juce::DialogWindow::LaunchOptions& launch, const ModalDialogOptions& options);

} // namespace tarvo
