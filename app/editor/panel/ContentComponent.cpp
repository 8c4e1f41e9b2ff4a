#include "editor/panel/ContentComponent.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "editor/dialogs/AboutComponent.h"
#include "editor/dialogs/OutputChooser.h"
#include "editor/look/ReadingOrder.h"
#include "editor/monitorwindow/MonitorComponent.h"
#include "editor/panel/PanelAccessibility.h"
#include "editor/panel/PanelKeyboard.h"
#include "editor/panel/PanelTooltips.h"
#include "editor/selectors/HuiChoices.h"
#include "editor/sheet/SheetExport.h"
#include "editor/surface/CaptionClearance.h"
#include "editor/surface/ControlTooltips.h"
#include "editor/surface/SurfaceSlots.h"
#include "model/MappingModel.h"

namespace
{
    constexpr int panelWidth  = 701;   // PanelLogos centres the product logo on it too
    constexpr int panelHeight = 676;

    /** The shortcut keys, by their upper-case character codes. */
    constexpr int keyReset    = 'R';
    constexpr int keySend     = 'S';
    constexpr int keyTestMode = 'T';
    constexpr int keyUpgrade  = 'U';
    constexpr int keyMonitor  = 'M';
    constexpr int keyExportSheet = 'P';   // with Ctrl

    /** Letters come as upper-case codes on some systems and as typed on others; the
        shortcuts do not care about the shift key. */
    int shortcutCode (const juce::KeyPress& key)
    {
        const int code = key.getKeyCode();
        return inRange (code, 'a', 'z') ? code - 'a' + 'A' : code;
    }
}

//==============================================================================
ContentComponent::ContentComponent (MappingModel& modelToEdit)
    : model (modelToEdit)
{
    setLookAndFeel (&lookAndFeel);
    tooltipWindow.setMillisecondsBeforeTipAppears (0);

    addAndMakeVisible (surfaceSelection.getSurface());

    modelSelectors.addTo (*this, *this);
    attributeSelectors.addTo (*this, *this, model.getCurrentMode());
    attributeSelectors.onRefilled = [this] { describeParts(); };
    commandButtons.addTo (*this, *this);
    describeParts();
    PanelKeyboard::takePart (*this);
    listenToSurface();

    // For screen readers: the logos as buttons, the panel a group they go through in
    // reading order.
    logos.addTo (*this);
    setFocusContainerType (FocusContainerType::focusContainer);
    PanelAccessibility::describeFixedParts (*this);

    userWork.addTo (*this);

    reapplyProtocol();
    refreshFromModel();
    startDeviceMonitor();

    // The panel's keys (R, S, T, U, F1) work from the moment the window opens: the
    // window passes its keyboard focus on to the panel, and keys the panel leaves
    // alone (Escape) travel back up to the window.
    setWantsKeyboardFocus (true);
    setSize (panelWidth, panelHeight);
}

void ContentComponent::listenToSurface()
{
    for (auto* child : surfaceSelection.getSurface().getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->addListener (this);
}

ContentComponent::~ContentComponent()
{
    for (auto* child : surfaceSelection.getSurface().getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->removeListener (this);

    setLookAndFeel (nullptr);
}

void ContentComponent::reapplyProtocol()
{
    model.setProtocol (model.getCurrentProtocol());
}

void ContentComponent::refreshFromModel()
{
    modelSelectors.showModel();
    attributeSelectors.showMode();

    // Regenerates the current map from the working tables and rebinds the surface.
    surfaceSelection.getSurface().setButtonTypes();
    surfaceSelection.lightPagingState();

    attributeSelectors.showSelectedControl();
    userWork.showFileOfCurrentMap();   // the file of the map shown, whichever mode that is
    describeParts();                   // what is disabled in this mode, and why
}

void ContentComponent::describeParts()
{
    PanelTooltips::describe (*this);
    PanelAccessibility::describe (*this);   // the same for screen readers
}

void ContentComponent::showCurrentMap()
{
    modelSelectors.modeBox.setSelectedItemIndex (model.getCurrentMap().getCtMode().getIndex(), juce::dontSendNotification);
    refreshFromModel();
    userWork.showFileOfCurrentMap();
}

//==============================================================================
void ContentComponent::mouseMove (const juce::MouseEvent& event)
{
    logos.pointerMovedTo (event.position);
    repaint();
}

void ContentComponent::mouseExit (const juce::MouseEvent&)
{
    logos.hideAboutHint();
    repaint();
}

void ContentComponent::mouseDown (const juce::MouseEvent& event)
{
    if (logos.click (event.position))
        repaint();
}

//==============================================================================
void ContentComponent::paintDeviceBody (juce::Graphics& g, int width)
{
    g.fillAll (juce::Colour (0xffeeeeee));

    // The device's body behind the surface.
    const juce::Rectangle<float> frame (12.0f, 12.0f, (float) width - 24.0f, 555.0f);
    g.setColour (juce::Colour (0xffc8c8c8));
    g.fillRoundedRectangle (frame, 15.0f);
    g.setColour (juce::Colour (0xffbbbbbb));
    g.drawRoundedRectangle (frame, 15.0f, 2.0f);

    // The fader's track, under the fader control.
    using namespace SurfaceLayout;
    g.setColour (juce::Colours::darkgrey);
    g.drawLine (faderTrackX, faderTrackTop, faderTrackX, faderTrackBottom, 3.0f);
}

void ContentComponent::paint (juce::Graphics& g)
{
    paintDeviceBody (g, getWidth());
    logos.paintLogos (g);

    if (logos.isShowingAboutHint())
        logos.paintAboutHint (g);
}

//==============================================================================
void ContentComponent::resized()
{
    layOutSelectors();
    commandButtons.layOut (getHeight());
    surfaceSelection.getSurface().setBounds (0, 64, 901, 500);   // wider than the panel, which clips it
    logos.layOut();
}

void ContentComponent::layOutSelectors()
{
    constexpr int gap = 8, rowHeight = 22, captionOffset = 18;
    auto& m = modelSelectors;
    auto& a = attributeSelectors;

    m.protocolBox.setBounds (50, getHeight() - 95, 110, rowHeight);
    m.modeBox.setBounds (m.protocolBox.getRight() + gap, m.protocolBox.getY(), 140, rowHeight);
    m.referencesBox.setBounds (m.modeBox.getRight() + gap, m.protocolBox.getY(), 200, rowHeight);

    const int row2 = m.modeBox.getBottom() + 13;
    a.typeBox.setBounds (m.protocolBox.getX(), row2, 110, rowHeight);
    a.channelBox.setBounds (a.typeBox.getRight() + gap, row2, 140, rowHeight);
    a.functionBox.setBounds (a.channelBox.getRight() + gap, row2, 200, rowHeight);
    a.triggerModeBox.setBounds (a.functionBox.getRight() + gap, row2, 110, rowHeight);

    const auto above = [&] (juce::Label& caption, const juce::Component& box, const juce::Component& rowBox)
    {
        caption.setBounds (box.getX(), rowBox.getY() - captionOffset, box.getWidth(), rowHeight);
    };

    above (m.protocolCaption, m.protocolBox, m.modeBox);
    above (m.modeCaption, m.modeBox, m.modeBox);
    above (m.referencesCaption, m.referencesBox, m.modeBox);

    above (a.typeCaption, a.typeBox, a.typeBox);
    above (a.channelCaption, a.channelBox, a.typeBox);
    above (a.functionCaption, a.functionBox, a.typeBox);
    above (a.triggerModeCaption, a.triggerModeBox, a.typeBox);

    for (auto* caption : { &m.protocolCaption, &m.modeCaption, &m.referencesCaption, &a.typeCaption,
                           &a.channelCaption, &a.functionCaption, &a.triggerModeCaption })
        CaptionClearance::keepTextClearOfControls (*caption);

    // Where the reference selector would be (it is never shown): the current map's file.
    userWork.getFileLabel().setBounds (m.referencesBox.getX(), m.modeBox.getY(), getWidth() - m.referencesBox.getX() - 40, rowHeight);
}

//==============================================================================
bool ContentComponent::keyPressed (const juce::KeyPress& key)
{
    return handleShortcut (key) || PanelKeyboard::handleKey (*this, key) || juce::Component::keyPressed (key);
}

std::unique_ptr<juce::ComponentTraverser> ContentComponent::createKeyboardFocusTraverser()
{
    return PanelKeyboard::createTraverser (*this);
}

std::unique_ptr<juce::ComponentTraverser> ContentComponent::createFocusTraverser()
{
    return ReadingOrder::traverserOver ([this] { return PanelAccessibility::readingOrder (*this); });
}

std::unique_ptr<juce::AccessibilityHandler> ContentComponent::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

bool ContentComponent::handleCommandShortcut (int code, bool shiftDown)
{
    if (code == 'S' && ! shiftDown)                        userWork.saveMapping();
    else if (code == 'O' && ! shiftDown)                   userWork.loadMapping();
    else if (code == 'Z' && ! shiftDown)                   userWork.undo();
    else if ((code == 'Z' && shiftDown) || code == 'Y')    userWork.redo();
    else if (code == keyExportSheet && ! shiftDown)        SheetExport::chooseFileAndExport (model, this);
    else return false;

    return true;
}

bool ContentComponent::handleShortcut (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    const int code = shortcutCode (key);

    // The usual editor keys: Ctrl on Linux and Windows, Cmd on macOS.
    if (modifiers.isCommandDown())
        return handleCommandShortcut (code, modifiers.isShiftDown());

    // The design's keys act only as plain letters: Ctrl+R, Alt+S and the like are not theirs.
    if (modifiers.isCtrlDown() || modifiers.isAltDown() || modifiers.isCommandDown())
        return false;

    if (code == keyReset)
    {
        // Back to the factory map of the current mode, as one step the user can undo.
        auto& state = surfaceSelection.getState();
        model.performChange ("Reset", [this, &state] { model.resetCurrentMap (state.page); });
        refreshFromModel();
    }
    else if (code == keySend)
    {
        sendMapping();
    }
    else if (code == keyTestMode)
    {
        auto& state = surfaceSelection.getState();
        state.testMode = ! state.testMode;
        attributeSelectors.showTestMode (state.testMode);
    }
    else if (code == keyUpgrade)
    {
        upgradeFirmware();
    }
    else if (code == juce::KeyPress::F1Key)
    {
        showAboutBox();
    }
    else if (code == keyMonitor)
    {
        toggleMonitorWindow();
    }

    // Never consumed: the window ends the program on Escape.
    return false;
}

//==============================================================================
void ContentComponent::buttonClicked (juce::Button* button)
{
    auto& c = commandButtons;

    if (button == &c.connectButton)          chooseOutputDevice();
    else if (button == &c.sendButton)        sendMapping();
    else if (button == &c.saveButton)        userWork.saveMapping();
    else if (button == &c.loadButton)        userWork.loadMapping();
    else if (button == &c.firmwareButton)    upgradeFirmware();
    else if (auto* control = dynamic_cast<MappableButton*> (button))
    {
        surfaceSelection.select (*control);
        attributeSelectors.showSelectedControl();
    }
}

void ContentComponent::chooseOutputDevice()
{
    // The output chosen in this run, else the one chosen in an earlier run.
    const auto current = model.getCurrentOutputDevice();
    auto chooser = std::make_unique<OutputChooser> (current.isNotEmpty() ? current : model.getRememberedOutput());

    tarvo::ModalDialogOptions options;
    options.title = "Select your device to connect";
    options.content = chooser.get();
    options.dialogOwnsContent = false;
    options.centreAround = this;
    options.escapeKeyCloses = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    if (tarvo::dialogs().runModal (options) > 0)
        model.setCurrentOutputDevice (chooser->getLastSelectedDevice());
}

void ContentComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (modelSelectors.writeChoice (*comboBox))
    {
        refreshFromModel();

        if (comboBox == &modelSelectors.referencesBox)
            attributeSelectors.showFunctionOfSelected();
    }
    else
    {
        attributeSelectors.writeChoice (*comboBox);
    }
}

//==============================================================================
void ContentComponent::sendMapping()
{
    model.chooseRememberedOutputIfPresent();
    const auto result = model.sendCurrentMap();

    if (! result.failed())
    {
        // A success looks like one: the information icon, not the warning.
        tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::information, "Send Mapping", "Done!");
        return;
    }

    auto message = result.getErrorMessage();

    if (model.getCurrentOutputDevice().isEmpty())
        message << "\n\nPress \"Connect\" to choose the MIDI output of your Dorren Zave.";

    tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, "Send Mapping", message);
}

void ContentComponent::upgradeFirmware()
{
    // The Dorren Zave's wizard, after the warning about hubs, looking for firmware online.
    // Blocks until the wizard closes; its result is of no further use here.
    if (firmwareUpgrader == nullptr)
        firmwareUpgrader = std::make_unique<tarvo::FirmwareUpgrader>();

    firmwareUpgrader->runWizardDialogModal (tarvo::Product::dorrenZuza, this, true, true, false);
}

void ContentComponent::showAboutBox() const
{
    tarvo::ModalDialogOptions options;
    options.title = "About This Vexa";
    options.content = new AboutComponent();
    options.dialogOwnsContent = true;
    options.centreAround = nullptr;   // centred on the screen
    options.escapeKeyCloses = true;
    options.useNativeTitleBar = false;
    options.resizable = false;

    tarvo::dialogs().launchAsync (options);
}
