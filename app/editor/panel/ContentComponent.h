#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/look/VexaLookAndFeel.h"
#include "editor/panel/Buttons.h"
#include "editor/panel/CommandButtons.h"
#include "editor/panel/PanelLogos.h"
#include "editor/panel/UserWorkKeeper.h"
#include "editor/selectors/AttributeSelectors.h"
#include "editor/selectors/ModelSelectors.h"
#include "editor/surface/SurfaceSelection.h"

class DeviceMonitor;
class MappingModel;
class MonitorWindow;
struct MonitorEntry;
namespace tarvo { class FirmwareUpgrader; }

/** The content of the main window: the whole editor in one 701 x 676 panel.

    The panel owns its parts, adds their components to itself, lays them out and routes
    what the user does to them; each part is a plain object with one job:

    - SurfaceSelection: the picture of the control surface, the panel's state and which
      control a click (or Learn) selects, and how the surface pages.
    - ModelSelectors: the protocol, mode and reference selectors with their captions.
    - AttributeSelectors: the attribute selectors of the selected control, how they are
      filled and how a choice in them is written back.
    - CommandButtons: the five command buttons along the foot.
    - UserWorkKeeper: Save File, Load File, undo and redo, the file label and the question
      about unsaved changes before the program ends.
    - PanelLogos: the maker's and the product's logo, with their hint and hotspots.

    ContentComponent.cpp: construction, layout, painting, mouse, keys and commands.
    LearnSelection.cpp: the device monitor's window and Learn.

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
    explicit ContentComponent (MappingModel& modelToEdit);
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
    MappingModel& getModel() const noexcept   { return model; }

    /** The panel's parts, which its keyboard, tooltips and screen-reader descriptions
        reach through these too. */
    SurfaceSelection& getSurfaceSelection() noexcept        { return surfaceSelection; }
    ModelSelectors& getModelSelectors() noexcept            { return modelSelectors; }
    AttributeSelectors& getAttributeSelectors() noexcept    { return attributeSelectors; }
    CommandButtons& getCommandButtons() noexcept            { return commandButtons; }
    UserWorkKeeper& getUserWork() noexcept                  { return userWork; }
    PanelLogos& getLogos() noexcept                         { return logos; }

    /** Brings selectors, captions and the surface back in line with the model. */
    void refreshFromModel();

    /** The panel's background, the device's body and the fader's track under the
        surface, for a panel of the given width. */
    static void paintDeviceBody (juce::Graphics& g, int width);

    //==============================================================================
    // The device monitor and Learn (LearnSelection.cpp)

    DeviceMonitor& getDeviceMonitor() noexcept        { return *deviceMonitor; }
    /** The monitor's window; null until it was first opened. */
    MonitorWindow* getMonitorWindow() noexcept        { return monitorWindow.get(); }

private:
    MappingModel& model;

    /** Uploads the current map and shows the outcome in the "Send Mapping" box. */
    void sendMapping();
    /** Runs the firmware upgrade wizard modally for the Dorren Zave. */
    void upgradeFirmware();
    /** Opens an about box that owns its content; returns at once. */
    void showAboutBox() const;

    /** Opens or closes the monitor's window (the key M, a click on the product logo). */
    void toggleMonitorWindow();
    /** Learn: selects the control with this id as a click on it would, first paging the
        surface (layer, knob bank, zoom/direction) to where it is shown. False when no
        control of the surface shows the id. */
    bool selectLearnedControl (int id);

    /** A group for screen readers, titled and described by PanelAccessibility. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The protocol the model has, set again (the model's own bookkeeping of it). */
    void reapplyProtocol();
    /** The panel handles every click on the surface's controls. */
    void listenToSurface();

    /** Steps 1 to 4 of the layout: selectors and their captions, and the file label. */
    void layOutSelectors();

    /** The panel's keys, with and without modifiers; true when consumed. */
    bool handleShortcut (const juce::KeyPress& key);
    bool handleCommandShortcut (int code, bool shiftDown);

    void chooseOutputDevice();
    /** Mode selector, surface, selectors and file label after the current map changed under them. */
    void showCurrentMap();
    /** Tooltips and screen-reader descriptions after enabled states changed. */
    void describeParts();

    VexaLookAndFeel lookAndFeel;   // before every child, which draws through it
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    SurfaceSelection surfaceSelection { model };
    ModelSelectors modelSelectors { model };
    AttributeSelectors attributeSelectors { model, surfaceSelection };
    CommandButtons commandButtons;
    UserWorkKeeper userWork { model, *this, [this] { showCurrentMap(); } };
    PanelLogos logos { [this] { showAboutBox(); }, [this] { toggleMonitorWindow(); } };
    std::unique_ptr<DeviceMonitor> deviceMonitor;
    std::unique_ptr<MonitorWindow> monitorWindow;
    /** Opens the upgrade wizards; its flags (auto and serial mode) carry over from one
        wizard to the next for as long as the editor runs. */
    std::unique_ptr<tarvo::FirmwareUpgrader> firmwareUpgrader;

    void startDeviceMonitor();
    /** Learn heard a control: select it and say so in the monitor. */
    void learned (const MonitorEntry& entry);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};
