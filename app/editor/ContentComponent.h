#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Buttons.h"
#include "editor/MixerSection.h"
#include "editor/PanelState.h"
#include "editor/PictureHotspot.h"
#include "editor/VexaLookAndFeel.h"

class DeviceMonitor;
class Stavik;
class MonitorWindow;
struct MonitorEntry;
namespace tarvo { class FirmwareUpgrader; }

/** The content of the main window: the whole editor in one 701 x 676 panel.

    It holds the picture of the control surface, the protocol, mode and reference
    selectors, the attribute selectors of the selected control, the five command
    buttons and the two logos, and it is the editor's controller: it listens to every
    control of the surface and to every selector and command button.

    - ContentComponent.cpp: construction, layout, painting, mouse, keys, commands and
      the protocol, mode and reference selectors.
    - SelectionAndPaging.cpp: which control a click selects, and how the surface pages.
    - AttributeEditing.cpp: how the attribute selectors are filled for the selected
      control and how a choice in them is written back.

    - UserWork.cpp: Save File, Load File, undo and redo, the file label and the question
      about unsaved changes before the program ends.

    Keys: R, S, T, U and F1 without Ctrl, Alt or Meta act and are never reported as
    consumed, so that they travel on to the window, which ends the program on Escape.
    Ctrl+S (Save File), Ctrl+O (Load File), Ctrl+Z (undo), Ctrl+Shift+Z and Ctrl+Y
    (redo), Cmd on macOS, are consumed; Ctrl+P is "Export Sheet…". */
class ContentComponent : public juce::Component,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener
{
public:
    /** The panel edits the model it is given, which outlives it. */
    explicit ContentComponent (Stavik& modelToEdit);
    ~ContentComponent() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    /** Tab goes round the selectors and command buttons (PanelKeyboard.h). */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    /** A screen reader goes through the whole panel in reading order (PanelAccessibility.h). */
    std::unique_ptr<juce::ComponentTraverser> createFocusTraverser() override;

    /** The model the panel edits. */
    Stavik& getModel() const noexcept   { return model; }
    /** The page the surface is on, the selection and test mode; the panel's own. */
    const PanelState& getPanelState() const noexcept   { return panelState; }

    /** Reads the model's protocol and sets it again; returns it. */
    int updPtcl();

    /** The panel's background, the device's body and the fader's track under the
        surface, for a panel of the given width. */
    static void paintDeviceBody (juce::Graphics& g, int width);
    /** Draws the maker's logo at half size and the product logo at full size. */
    void paintLogos (juce::Graphics& g);
    /** (165, 29, 430, 40): the product logo, centred 30 pixels right of the middle. */
    juce::Rectangle<int> prodLogoArea() const;
    /** (34, 24, 78, 25): the maker's logo; hovering shows "About..", a click opens the about box. */
    juce::Rectangle<int> tarvoLogoArea() const;

    //==============================================================================
    // Selection and paging

    /** The surface control whose id is the selected one; null when none is selected. */
    MappableButton* findSelectedControl();
    /** Switches every control of the surface off, without notification. */
    void clearToggleStates();
    /** Selects and pages for a clicked control (already lit); it becomes the selected one. */
    void setToggleStates (MappableButton* control);
    /** Lights the buttons that show the surface's page: the active layer, the (5-8) bank
        while it shows, the active zoom/direction button. */
    void lightPagingState();
    /** Sets the toggle state without notification; a control switched on takes the keyboard focus. */
    void setToggleState (MappableButton* control, bool on);

    //==============================================================================
    // Attribute editing

    /** Brings selectors, captions and the surface back in line with the model. */
    void stabilize_controls();
    /** Refills the attribute selectors for a control with an id in 1..87. */
    void updAttrBoxesWith (MappableButton& control);
    /** Refills one attribute selector for a control: its choices, its enabled state and
        the choice that shows the control's current mapping. */
    void updWith (MapComboBox& box, MappableButton& control);

    //==============================================================================
    /** Uploads the current map and shows the outcome in the "Send Mapping" box. */
    void doSending();
    /** Runs the firmware upgrade wizard modally for the Dorren Zave. */
    void doFirmwareUpgrade();
    /** Opens an about box that owns its content; returns at once. */
    void showAboutDlg() const;

    //==============================================================================
    // The user's work: files, undo and the end of the program

    /** Loads a mapping file as Load File does (an undoable step), after asking about the
        unsaved changes of the map it replaces; a file that cannot be loaded changes
        nothing and gets an alert with its name and the reason. */
    void openMappingFile (const juce::File& file);
    /** Save File: the chooser, ".vexa" added to a name without extension, the write, and
        an alert on failure. True when the map was written. */
    bool saveMapping();
    void undoChange();
    void redoChange();
    /** Before the program ends: asks about every user-defined map with unsaved changes
        (Save / Discard / Cancel). True when the program may end. */
    bool okToQuit();

    //==============================================================================
    // The device monitor and Learn (LearnSelection.cpp)

    /** Opens or closes the monitor's window (the key M, a click on the product logo). */
    void toggleMonitorWindow();
    /** Learn: selects the control with this id as a click on it would, first paging the
        surface (layer, knob bank, zoom/direction) to where it is shown. False when no
        control of the surface shows the id. */
    bool selectLearnedControl (int id);
    DeviceMonitor& getDeviceMonitor() noexcept        { return *deviceMonitor; }
    /** The monitor's window; null until it was first opened. */
    MonitorWindow* getMonitorWindow() noexcept        { return monitorWindow.get(); }

    //==============================================================================
    // For tests, which drive the panel the way a user does.

    MixerSection& getMixer() noexcept                 { return mixer; }
    /** The panel's state, for a test that puts the surface on a page before it resynchronises. */
    PanelState& getPanelState() noexcept              { return panelState; }
    CtPtclComboBox& getPtclBox() noexcept             { return ptclBox; }
    CtModeComboBox& getModeBox() noexcept             { return modeBox; }
    CtRefsComboBox& getRefsBox() noexcept             { return refsBox; }
    MapComboBox& getFuncBox() noexcept                { return funcBox; }
    MapComboBox& getChanBox() noexcept                { return chanBox; }
    MapComboBox& getTypeBox() noexcept                { return typeBox; }
    MapComboBox& getDirectionBox() noexcept           { return directionBox; }
    MapComboBox& getTriggerModeBox() noexcept         { return triggerModeBox; }
    juce::Label& getPtclLabel() noexcept              { return ptclLabel; }
    juce::Label& getModeLabel() noexcept              { return modeLabel; }
    juce::Label& getRefsLabel() noexcept              { return refsLabel; }
    juce::Label& getFuncLabel() noexcept              { return funcLabel; }
    juce::Label& getTypeLabel() noexcept              { return typeLabel; }
    juce::Label& getChanLabel() noexcept              { return chanLabel; }
    juce::Label& getDirectionLabel() noexcept         { return directionLabel; }
    juce::Label& getTriggerModeLabel() noexcept       { return triggerModeLabel; }
    /** Names the file the current map came from or went to; empty for none. */
    juce::Label& getFileLabel() noexcept              { return fileLabel; }
    CommandButton& getSaveButton() noexcept           { return saveBtn; }
    CommandButton& getLoadButton() noexcept           { return loadBtn; }
    CommandButton& getSendButton() noexcept           { return sendBtn; }
    CommandButton& getFirmwareButton() noexcept       { return firmwareBtn; }
    CommandButton& getConnectButton() noexcept        { return connectBtn; }
    juce::TooltipWindow& getTooltipWindow() noexcept  { return tooltipWindow; }
    /** The maker's logo and the product logo as buttons for screen readers. */
    PictureHotspot& getAboutHotspot() noexcept        { return aboutHotspot; }
    PictureHotspot& getMonitorHotspot() noexcept      { return monitorHotspot; }
    bool isShowingAboutHint() const noexcept          { return showAboutHint; }

private:
    Stavik& model;
    PanelState panelState;   // before the surface, which reads its page

    /** A group for screen readers, titled and described by PanelAccessibility. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void setUpModelSelectors();
    void setUpAttributeSelectors (CtMode mode);
    void setUpCommandButtons();
    /** The panel handles every click on the surface's controls. */
    void listenToSurface();

    /** Steps 1 to 4 of the layout: selectors and their captions. */
    void updLayoutOfComboBoxes();
    /** Step 5 of the layout: the command buttons. */
    void updLayoutOfCommandBtns();

    /** The panel's keys, with and without modifiers; true when consumed. */
    bool handleShortcut (const juce::KeyPress& key);

    void chooseOutputDevice();
    void loadMapping();
    /** Mode selector, surface, selectors and file label after the current map changed under them. */
    void showCurrentMap();
    void updateFileLabel();
    void showFileFailure (const juce::String& title, const juce::File& file, const juce::String& reason);
    /** Makes the mode current and asks whether to save its changes; an UnsavedChangesQuestion::Answer. */
    int askAboutUnsavedChanges (CtMode mode, const juce::String& question);
    /** Before a file replaces a map with unsaved changes: Save (which must succeed),
        Discard or Cancel. True when the file may be loaded. */
    bool okToReplaceMapOf (const juce::File& file);

    // Selection and paging, one step per kind of control clicked. Each returns the
    // control that ends up selected.
    MappableButton* selectAndPage (MappableButton& clicked);
    MappableButton* selectChannelButton (MappableButton& button);
    MappableButton* showLayer (int layer);
    MappableButton* toggleKnobBank (MappableButton& bankButton);
    MappableButton* selectKnobAreaControl (MappableButton& control);
    MappableButton* toggleZoomDirection (MappableButton& button);
    MappableButton* selectJogWheel (MappableButton& half);
    MappableButton* selectJogPairHalf (MappableButton& half);

    /** Refills the attribute selectors for the selected control, if any. */
    void refreshAttributeBoxes();
    void fillChoices (MapComboBox& box, int id);
    void updEnabledState (MapComboBox& box);
    /** Position of the choice that shows the control's current mapping; -1 for none. */
    int currentChoice (MapComboBox& box, MappableButton& control);

    /** A choice in typeBox, chanBox, funcBox or triggerModeBox written back. */
    void attributeBoxChanged (MapComboBox& box);
    void triggerModeChosen();
    void typeChosen (MappableButton& ctl);
    void channelChosen (MappableButton& ctl);
    void functionChosen (MappableButton& ctl);
    /** The jog half opposite to the one last selected, while both show the plain jog wheel. */
    MappableButton* otherJogHalf();

    VexaLookAndFeel lookAndFeel;   // before every child, which draws through it
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    juce::Label ptclLabel;
    juce::Label modeLabel;
    juce::Label refsLabel;
    juce::Label funcLabel;
    juce::Label typeLabel;
    juce::Label chanLabel;
    juce::Label directionLabel;
    juce::Label triggerModeLabel;
    juce::Label fileLabel;
    CtPtclComboBox ptclBox { model };
    CtModeComboBox modeBox { model };
    CtRefsComboBox refsBox { model };
    MapComboBox funcBox;
    MapComboBox chanBox;
    MapComboBox typeBox;
    MapComboBox directionBox;
    MapComboBox triggerModeBox;
    CommandButton saveBtn, loadBtn, sendBtn, firmwareBtn, connectBtn;
    juce::Image tarvoLogo;
    juce::Image productLogo;
    juce::Point<float> lastMousePos;
    bool showAboutHint = false;
    PictureHotspot aboutHotspot { [this] { showAboutDlg(); } };
    PictureHotspot monitorHotspot { [this] { toggleMonitorWindow(); } };
    MixerSection mixer { model, panelState.page };
    std::unique_ptr<DeviceMonitor> deviceMonitor;
    std::unique_ptr<MonitorWindow> monitorWindow;
    /** Opens the upgrade wizards; its flags (auto and serial mode) carry over from one
        wizard to the next for as long as the editor runs. */
    std::unique_ptr<tarvo::FirmwareUpgrader> firmwareUpgrader;

    void startDeviceMonitor();
    /** Learn heard a control: select it and say so in the monitor. */
    void learned (const MonitorEntry& entry);
    /** Pages the surface to where it shows the id. */
    void pageTo (int id);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};
