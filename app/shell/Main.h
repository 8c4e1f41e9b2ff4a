#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/look/VexaLookAndFeel.h"
#include "shell/RunningInstance.h"
#include "shell/SingleInstanceLock.h"

class ContentComponent;
class MappingModel;

/** The application object: creates the model, then the one main window; tears them
    down in the opposite order. Only one instance runs per user at a time: the
    program keeps its own lock for that (see SingleInstanceLock), not the framework's. */
class MainApp : public juce::JUCEApplication
{
public:
    MainApp();
    ~MainApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** Creates the application model. */
    void initializeApplication();

    //==============================================================================
    class MainWindow : public juce::DocumentWindow,
                       private juce::Timer
    {
    public:
        /** The window's editor edits the model, which outlives the window. */
        MainWindow (const juce::String& title, MappingModel& modelToEdit);

        /** Draws every window at the user's size, or the desktop's when none is chosen,
            or smaller when the window would not fit the screen's work area at that size;
            then places the window inside the work area (centred when asked). */
        void applyScale (bool centre);
        ~MainWindow() override;

        void closeButtonPressed() override;
        bool keyPressed (const juce::KeyPress& key) override;
        /** Hands the keyboard focus on to the editor panel, so that its keys work at once. */
        void focusGained (FocusChangeType cause) override;
        void mouseMove (const juce::MouseEvent&) override {}

        /** The size the windows are drawn at now, in percent. */
        int getShownPercent() const noexcept   { return shownPercent; }

        /** The program adds nothing to the menu bar; the model exists for the system's application menu. */
        class MenuBar : public juce::MenuBarModel
        {
        public:
            juce::StringArray getMenuBarNames() override { return {}; }
            juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
            void menuItemSelected (int, int) override {}
        };

    private:
        /** Waits for the window manager to say how large its frame is, then fits again. */
        void timerCallback() override;
        /** The frame around the window in physical pixels: the window manager's once it
            said, else a likely one. */
        juce::BorderSize<int> frameInPhysicalPixels() const;
        /** Moves the window so that it lies inside the work area, frame and all. */
        void placeInside (juce::Rectangle<int> workArea, juce::BorderSize<int> frame, bool centre);

        MappingModel& model;
        const double desktopScale;    // as found at start-up
        const double frameworkScale;
        juce::Point<int> contentSize;   // the panel's own size, whatever the scale
        int shownPercent = 100;
        std::optional<juce::BorderSize<int>> managerFrame;   // physical pixels, once known
        int frameChecksLeft = 50;
        MenuBar menuBar;
        juce::PopupMenu extraAppleMenuItems; // reserved for the system's application menu; never filled

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    /** The main window, or null before start-up and after shut-down. */
    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    /** The editor panel of the main window; null without one. */
    ContentComponent* getEditor() const;
    /** Loads the mapping file the command line names, if any, as Load File does. */
    void openFileOf (const juce::String& commandLine);

    VexaLookAndFeel lookAndFeel;   // every window's, dialogs and the wizard included
    std::unique_ptr<MappingModel> model;   // made before the window, deleted after it
    std::unique_ptr<MainWindow> mainWindow;
    bool askingToQuit = false;
    /** Lets the next launch run the editor: no more listening, no more lock. */
    void letTheNextLaunchIn();

    SingleInstanceLock instanceLock;
    std::unique_ptr<RunningInstanceListener> instanceListener;
    bool started = false; // false for a launch refused because another instance runs
};

