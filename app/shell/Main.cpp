#include "shell/Main.h"

#include <VexaVersion.h>

#include "editor/ContentComponent.h"
#include "model/This.h"

const juce::String MainApp::getApplicationName()    { return vexa::applicationName; }
const juce::String MainApp::getApplicationVersion() { return vexa::versionText; }
bool MainApp::moreThanOneInstanceAllowed()          { return false; }

void MainApp::initialise (const juce::String&)
{
    // The framework has already refused a second instance before calling us (its check
    // may run only once per process), so reaching this point means we are the first.
    started = true;
    initializeApplication();
    mainWindow = std::make_unique<MainWindow> (getApplicationName() + " " + getApplicationVersion());
    instanceListener = std::make_unique<RunningInstanceListener> ([this] (const juce::String& commandLine)
    {
        anotherInstanceStarted (commandLine);
    });
}

void MainApp::initializeApplication()
{
    juce::ignoreUnused (getCommandLineParameters());
    Stavik::getInstance();
}

void MainApp::shutdown()
{
    if (! started)
    {
        // Refused launch: no model, no window, no settings; just wake the running instance.
        RunningInstanceListener::notifyRunningInstance (getCommandLineParameters());
        return;
    }

    instanceListener = nullptr;
    mainWindow = nullptr;

    // The model outlives the window; deleting it writes the settings file.
    Stavik::deleteInstance();
}

void MainApp::systemRequestedQuit()
{
    quit();
}

void MainApp::anotherInstanceStarted (const juce::String&)
{
    if (mainWindow != nullptr)
        mainWindow->toFront (true);
}

//==============================================================================
MainApp::MainWindow::MainWindow (const juce::String& title)
    : DocumentWindow (title, juce::Colour (0xffeeeeee),
                      juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new ContentComponent(), true);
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

bool MainApp::MainWindow::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        juce::JUCEApplication::quit();
        return true;
    }

    return DocumentWindow::keyPressed (key);
}
