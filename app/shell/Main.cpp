#include "shell/Main.h"

#include <VexaVersion.h>

#include "editor/ContentComponent.h"
#include "model/This.h"
#include "shell/LaunchFiles.h"
#include "shell/LaunchHandover.h"
#include "shell/DesktopScale.h"
#include "shell/WindowScale.h"

const juce::String MainApp::getApplicationName()    { return vexa::applicationName; }
const juce::String MainApp::getApplicationVersion() { return vexa::versionText; }

// The framework's check would use its lock in the shared /var/tmp, which another user's
// lock file defeats; initialise() does the check with the user's own lock instead.
bool MainApp::moreThanOneInstanceAllowed()          { return true; }

void MainApp::initialise (const juce::String& commandLine)
{
    // The running editor may have another working directory: its file goes as an absolute path.
    const auto handover = LaunchFiles::handoverOf (commandLine, juce::File::getCurrentWorkingDirectory());
    const auto runEditor = LaunchHandover().shouldRunEditor (instanceLock, [&handover]
    {
        return RunningInstanceListener::notifyRunningInstance (handover);
    });

    if (! runEditor)
    {
        // Refused launch: no model, no window, no settings; the running editor has the
        // command line.
        setApplicationReturnValue (0);
        quit();
        return;
    }

    started = true;

    // Listening first: a launch that finds the lock taken keeps trying until it gets through.
    instanceListener = std::make_unique<RunningInstanceListener> ([this] (const juce::String& launchCommandLine)
    {
        anotherInstanceStarted (launchCommandLine);
    });

    initializeApplication();
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    mainWindow = std::make_unique<MainWindow> (getApplicationName() + " " + getApplicationVersion());
    openFileOf (commandLine);
}

void MainApp::initializeApplication()
{
    Stavik::getInstance();
}

ContentComponent* MainApp::getEditor() const
{
    return mainWindow != nullptr ? dynamic_cast<ContentComponent*> (mainWindow->getContentComponent()) : nullptr;
}

void MainApp::openFileOf (const juce::String& commandLine)
{
    const auto file = LaunchFiles::fileOf (commandLine, juce::File::getCurrentWorkingDirectory());

    if (auto* editor = getEditor(); editor != nullptr && file != juce::File())
        editor->openMappingFile (file);
}

void MainApp::shutdown()
{
    if (! started)
        return;

    // A launch that comes while this one tears down gets the lock and runs the editor,
    // instead of handing over to one that is leaving.
    letTheNextLaunchIn();

    mainWindow = nullptr;
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    // The model outlives the window; deleting it writes the settings file (whole, and
    // swapped in at once, so a new editor reading it meanwhile sees the old one or the new).
    Stavik::deleteInstance();
}

void MainApp::letTheNextLaunchIn()
{
    instanceListener = nullptr;
    instanceLock.release();
}

void MainApp::systemRequestedQuit()
{
    // Escape, the close button and the system all come here. While the question about
    // unsaved maps is open, a second request waits for its answer.
    if (askingToQuit)
        return;

    if (auto* editor = getEditor())
    {
        const juce::ScopedValueSetter<bool> asking (askingToQuit, true);

        if (! editor->okToQuit())
            return;
    }

    // Let go of the lock at once: a launch that comes now must not hand over to us.
    letTheNextLaunchIn();
    quit();
}

void MainApp::anotherInstanceStarted (const juce::String& commandLine)
{
    if (mainWindow == nullptr)
        return;

    mainWindow->toFront (true);
    openFileOf (commandLine);   // sent as an absolute path by the launch
}

//==============================================================================
MainApp::MainWindow::MainWindow (const juce::String& title)
    : DocumentWindow (title, juce::Colour (0xffeeeeee),
                      juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true),
      desktopScale (DesktopScale::ofThisDesktop()),
      frameworkScale (DesktopScale::frameworkScale())
{
    applyScale();
    setUsingNativeTitleBar (true);
    setContentOwned (new ContentComponent(), true);
    contentSize = { getContentComponent()->getWidth(), getContentComponent()->getHeight() };
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    setResizable (false, false);
}

MainApp::MainWindow::~MainWindow()
{
   #if JUCE_MAC
    juce::MenuBarModel::setMacMainMenu (nullptr, nullptr, {});
   #endif
}

void MainApp::MainWindow::focusGained (FocusChangeType)
{
    if (auto* content = getContentComponent())
        content->grabKeyboardFocus();
}

void MainApp::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void MainApp::MainWindow::applyScale()
{
    WindowScale::apply (WindowScale::effectivePercent (desktopScale, Stavik::getInstance()->getUiScalePercent()), frameworkScale);

    // The framework keeps an open window's pixels and gives its content fewer or more
    // logical units instead; the panel has one size, so the window grows or shrinks.
    if (getContentComponent() != nullptr)
        setContentComponentSize (contentSize.x, contentSize.y);
}

bool MainApp::MainWindow::keyPressed (const juce::KeyPress& key)
{
    // The panel passes Ctrl+=, Ctrl+- and Ctrl+0 on to here, like Escape.
    const int current = WindowScale::effectivePercent (desktopScale, Stavik::getInstance()->getUiScalePercent());

    if (const int choice = WindowScale::userChoiceAfter (key, current); choice >= 0)
    {
        Stavik::getInstance()->setUiScalePercent (choice);
        applyScale();
        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        // Ends the program at once, unless a map has unsaved changes: then it asks first.
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
        return true;
    }

    return DocumentWindow::keyPressed (key);
}
