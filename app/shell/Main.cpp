#include "shell/Main.h"

#include <VexaVersion.h>

#include "editor/panel/ContentComponent.h"
#include "model/MappingModel.h"
#include "shell/DesktopScale.h"
#include "shell/LaunchFiles.h"
#include "shell/LaunchHandover.h"
#include "shell/WindowPlacement.h"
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
    mainWindow = std::make_unique<MainWindow> (getApplicationName() + " " + getApplicationVersion(), *model);
    openFileOf (commandLine);
}

MainApp::MainApp() = default;
MainApp::~MainApp() = default;

void MainApp::initializeApplication()
{
    model = std::make_unique<MappingModel>();
}

ContentComponent* MainApp::getEditor() const
{
    return mainWindow != nullptr ? dynamic_cast<ContentComponent*> (mainWindow->getContentComponent()) : nullptr;
}

void MainApp::openFileOf (const juce::String& commandLine)
{
    const auto file = LaunchFiles::fileOf (commandLine, juce::File::getCurrentWorkingDirectory());

    if (auto* editor = getEditor(); editor != nullptr && file != juce::File())
        editor->getUserWork().openMappingFile (file);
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
    model = nullptr;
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

        if (! editor->getUserWork().okToQuit())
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
MainApp::MainWindow::MainWindow (const juce::String& title, MappingModel& modelToEdit)
    : DocumentWindow (title, juce::Colour (0xffeeeeee),
                      juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true),
      model (modelToEdit),
      desktopScale (DesktopScale::ofThisDesktop()),
      frameworkScale (DesktopScale::frameworkScale())
{
    setUsingNativeTitleBar (true);
    setContentOwned (new ContentComponent (model), true);
    contentSize = { getContentComponent()->getWidth(), getContentComponent()->getHeight() };
    applyScale (true);
    setVisible (true);
    setResizable (false, false);

    // The window manager frames the window once it is shown; only then is its frame known.
    startTimer (100);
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

void MainApp::MainWindow::applyScale (bool centre)
{
    const int wanted = WindowScale::effectivePercent (desktopScale, model.getUiScalePercent());
    const auto workArea = DesktopScale::workArea();
    const auto frame = frameInPhysicalPixels();

    shownPercent = workArea.isEmpty() ? wanted : WindowPlacement::fittingPercent (wanted, contentSize, frame, workArea);
    WindowScale::apply (shownPercent, frameworkScale);

    // The framework keeps an open window's pixels and gives its content fewer or more
    // logical units instead; the panel has one size, so the window grows or shrinks.
    if (getContentComponent() != nullptr)
        setContentComponentSize (contentSize.x, contentSize.y);

    if (! workArea.isEmpty())
        placeInside (workArea, frame, centre);
}

juce::BorderSize<int> MainApp::MainWindow::frameInPhysicalPixels() const
{
    return managerFrame.value_or (WindowPlacement::likelyFrame (desktopScale));
}

void MainApp::MainWindow::placeInside (juce::Rectangle<int> workArea, juce::BorderSize<int> frame, bool centre)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    if (display == nullptr)
        return;

    // Physical pixels of the main display to the framework's logical units and back.
    const auto toPhysical = [display] (juce::Point<int> logical)
    {
        return display->topLeftPhysical + ((logical - display->totalArea.getPosition()).toDouble() * display->scale).roundToInt();
    };
    const auto toLogical = [display] (juce::Point<int> physical)
    {
        return display->totalArea.getPosition() + ((physical - display->topLeftPhysical).toDouble() / display->scale).roundToInt();
    };

    const auto client = WindowPlacement::contentAt (contentSize, shownPercent);
    const juce::Point<int> outerSize { client.x + frame.getLeftAndRight(), client.y + frame.getTopAndBottom() };
    const auto clientTopLeft = toPhysical (getScreenPosition());
    const juce::Rectangle<int> outer (clientTopLeft.x - frame.getLeft(), clientTopLeft.y - frame.getTop(), outerSize.x, outerSize.y);

    const auto placed = centre ? WindowPlacement::centredIn (outerSize, workArea)
                               : WindowPlacement::keptInside (outer, workArea);

    // A window manager that frames the window takes a position asked for as where the
    // frame goes (the usual north-west gravity); without one the frame is empty.
    if (placed != outer)
        setTopLeftPosition (toLogical (placed.getPosition()));
}

void MainApp::MainWindow::timerCallback()
{
    auto* peer = getPeer();
    const auto known = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();

    if (! known && --frameChecksLeft > 0)
        return;

    stopTimer();

    if (! known)
        return;

    // The peer gives the frame in its own units: physical pixels over the platform's scale.
    const auto scale = peer->getPlatformScaleFactor();
    const auto border = *known;
    managerFrame = juce::BorderSize<int> (juce::roundToInt (border.getTop() * scale), juce::roundToInt (border.getLeft() * scale),
                                          juce::roundToInt (border.getBottom() * scale), juce::roundToInt (border.getRight() * scale));
    applyScale (false);
}

bool MainApp::MainWindow::keyPressed (const juce::KeyPress& key)
{
    // The panel passes Ctrl+=, Ctrl+- and Ctrl+0 on to here, like Escape. A step from the
    // size shown; one larger than the screen takes stays at the largest that fits.
    if (int choice = WindowScale::userChoiceAfter (key, shownPercent); choice >= 0)
    {
        if (const auto workArea = DesktopScale::workArea(); choice > 0 && ! workArea.isEmpty())
            choice = WindowPlacement::fittingPercent (choice, contentSize, frameInPhysicalPixels(), workArea);

        model.setUiScalePercent (choice);
        applyScale (false);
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
