/*
 * The editor's main panel. It builds the surface, the model and attribute selectors and the
 * command buttons, places them at fixed coordinates, draws the device body and logos, and passes
 * clicks, selector changes and shortcut keys to the Stavik model. The constructor sets up and
 * describes every child before updPtcl and stabilize_controls bring the selectors in line with the
 * model's current mode. The panel listens to every surface button, and clicking one selects it and
 * refills the attribute selectors. Edits from the type, channel and function selectors run inside
 * model.performChange, so each is one undoable step, while protocol, mode and reference changes
 * call stabilize_controls directly.
 */
#include "editor/ContentComponent.h"

#include <BinaryData.h>
#include <tarvo_firmware/tarvo_firmware.h>

#include "editor/AboutComponent.h"
#include "editor/CaptionClearance.h"
#include "editor/ControlTooltips.h"
#include "editor/DeviceSelectComponent.h"
#include "editor/HuiChoices.h"
#include "editor/MonitorComponent.h"
#include "editor/PanelAccessibility.h"
#include "editor/PanelKeyboard.h"
#include "editor/ReadingOrder.h"
#include "editor/SheetExport.h"
#include "editor/SurfaceSlots.h"
#include "model/This.h"

namespace
{
    // The panel's fixed size. prodLogoArea centres the product logo on panelWidth rather than on
    // the current width.
    constexpr int panelWidth  = 701;
    constexpr int panelHeight = 676;

    /** The shortcut keys, by their upper-case character codes. */
    constexpr int keyReset    = 'R';
    // Compared against shortcutCode's result, so each constant must be the upper-case letter.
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
        // Only a to z are folded: 'r' (114) becomes 114 - 97 + 65 = 82, which is 'R'. Upper-case
        // codes, digits and function keys pass through unchanged.
        return inRange (code, 'a', 'z') ? code - 'a' + 'A' : code;
    }

    void setUpCaption (juce::Component& parent, juce::Label& caption, const juce::String& text)
    {
        // The caption is made visible at once with black, centred text, unlike the captions of the
        // hidden selectors.
        parent.addAndMakeVisible (caption);
        caption.setText (text, juce::dontSendNotification);
        caption.setColour (juce::Label::textColourId, juce::Colours::black);
        caption.setJustificationType (juce::Justification::centred);
    }

    void setUpSelector (ContentComponent& panel, juce::ComboBox& box)
    {
        panel.addAndMakeVisible (box);
        // Each selector reports to the panel, so every change reaches comboBoxChanged.
        box.addListener (&panel);
    }

    /** A selector and its caption that the panel shows only at times. */
    void setUpHiddenSelector (ContentComponent& panel, juce::Label& caption, const juce::String& text, juce::ComboBox& box)
    {
        // addChildComponent adds the caption and box without making them visible. The test-mode
        // key and updEnabledState show the trigger mode pair later.
        panel.addChildComponent (caption);
        caption.setText (text, juce::dontSendNotification);
        caption.setColour (juce::Label::textColourId, juce::Colours::black);
        caption.setJustificationType (juce::Justification::centred);
        panel.addChildComponent (box);
        box.addListener (&panel);
        // Keyboard focus skips these selectors.
        box.setWantsKeyboardFocus (false);
    }
}

//==============================================================================
ContentComponent::ContentComponent (Stavik& modelToEdit)
    : model (modelToEdit)
{
    // The destructor sets this back to nullptr before the panel goes away.
    setLookAndFeel (&lookAndFeel);
    // Both logos come from embedded binary data through the image cache, and their pixel sizes fix
    // the two logo areas.
    tarvoLogo   = juce::ImageCache::getFromMemory (BinaryData::TarvoLogo_png, BinaryData::TarvoLogo_pngSize);
    productLogo = juce::ImageCache::getFromMemory (BinaryData::drn_png, BinaryData::drn_pngSize);

    // Tooltips appear with no delay.
    tooltipWindow.setMillisecondsBeforeTipAppears (0);

    // The surface is added first, so children added after it, such as the logo hotspots, sit in
    // front of it.
    addAndMakeVisible (mixer);

    // This mode only chooses the captions' first texts; stabilize_controls sets them again for
    // every later mode.
    const auto mode = model.getCurrentCtMode();
    setUpModelSelectors();
    setUpAttributeSelectors (mode);
    setUpCommandButtons();
    // Tooltips and accessible descriptions are built only once all selectors and buttons exist.
    // stabilize_controls rebuilds them on each mode change.
    ControlTooltips::describePanel (*this);
    PanelAccessibility::describe (*this);
    PanelKeyboard::takePart (*this);
    // Every button on the surface reports clicks to buttonClicked. The destructor removes these
    // listeners again.
    listenToSurface();

    // For screen readers: the logos as buttons, the panel a group they go through in
    // reading order.
    addAndMakeVisible (aboutHotspot);
    addAndMakeVisible (monitorHotspot);
    setFocusContainerType (FocusContainerType::focusContainer);
    PanelAccessibility::describeFixedParts (*this);

    addAndMakeVisible (fileLabel);
    fileLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    fileLabel.setJustificationType (juce::Justification::centredLeft);
    // A long file name is squeezed down to 60 % of its width before it is cut short.
    fileLabel.setMinimumHorizontalScale (0.6f);

    // updPtcl writes the model's current protocol back before stabilize_controls reads mode and
    // protocol to fill the selectors.
    updPtcl();
    stabilize_controls();
    startDeviceMonitor();

    // The panel's keys (R, S, T, U, F1) work from the moment the window opens: the
    // window passes its keyboard focus on to the panel, and keys the panel leaves
    // alone (Escape) travel back up to the window.
    setWantsKeyboardFocus (true);
    // Setting the size last calls resized, which lays out every child created above.
    setSize (panelWidth, panelHeight);
}

void ContentComponent::setUpModelSelectors()
{
    setUpCaption (*this, ptclLabel, "Control Protocol");
    setUpSelector (*this, ptclBox);

    setUpCaption (*this, modeLabel, "Control Mode");
    setUpSelector (*this, modeBox);

    // The reference selector is kept in line with the model but never shown.
    setUpCaption (*this, refsLabel, "MCP References");
    setUpSelector (*this, refsBox);
    refsLabel.setVisible (false);
    refsBox.setVisible (false);
}

void ContentComponent::setUpAttributeSelectors (CtMode mode)
{
    // The caption follows the starting mode, and stabilize_controls updates it on every mode
    // change.
    setUpCaption (*this, funcLabel, mode.choosesMessageNumbers() ? "Message Number" : "Function");
    setUpSelector (*this, funcBox);
    // The three attribute selectors are all left out of keyboard focus.
    funcBox.setWantsKeyboardFocus (false);
    // Shown while the box holds no items, which is the case until a control is selected and
    // updWith fills it.
    funcBox.setTextWhenNoChoicesAvailable ("(please select a control)");

    setUpCaption (*this, chanLabel, mode.isMack() ? "Channel" : "Value2");
    setUpSelector (*this, chanBox);
    chanBox.setWantsKeyboardFocus (false);

    setUpCaption (*this, typeLabel, mode.isMack() ? "Message Type" : "Value1");
    setUpSelector (*this, typeBox);
    typeBox.setWantsKeyboardFocus (false);

    // Direction and trigger mode start hidden.
    setUpHiddenSelector (*this, directionLabel, "Direction", directionBox);
    setUpHiddenSelector (*this, triggerModeLabel, "Trigger Mode", triggerModeBox);
    // updEnabledState shows or hides this caption through the pointer, together with the box.
    triggerModeBox.caption = &triggerModeLabel;
}

void ContentComponent::setUpCommandButtons()
{
    // Each command button with its label. The order here does not decide the layout;
    // updLayoutOfCommandBtns does.
    const std::pair<CommandButton*, const char*> commands[] = {
        { &saveBtn, "Save File" }, { &loadBtn, "Load File" }, { &sendBtn, "Send Data" },
        { &firmwareBtn, "Firmware Upgrade" }, { &connectBtn, "Connect" },
    };

    for (auto& [button, text] : commands)
    {
        addAndMakeVisible (*button);
        button->setButtonText (text);
    }

    // The panel becomes the listener of each CommandButton among its own children, found by type
    // once all of them have been added.
    for (auto* child : getChildren())
        if (auto* command = dynamic_cast<CommandButton*> (child))
            command->addListener (this);
}

void ContentComponent::listenToSurface()
{
    // Only direct children of the surface that are juce::Button get the panel as listener.
    for (auto* child : mixer.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->addListener (this);
}

ContentComponent::~ContentComponent()
{
    // Each listener added in listenToSurface is removed again here.
    for (auto* child : mixer.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->removeListener (this);

    setLookAndFeel (nullptr);
}

int ContentComponent::updPtcl()
{
    // Writes the model's current protocol back through setPtcl and returns it. The constructor
    // ignores the returned value.
    const int protocol = model.getCurrPtcl();
    model.setPtcl (protocol);
    return protocol;
}

//==============================================================================
juce::Rectangle<int> ContentComponent::prodLogoArea() const
{
    // Centred on the panel width and moved 30 pixels right. A 200-pixel-wide logo gives x = (701 -
    // 200) / 2 + 30 = 250 + 30 = 280.
    return { (panelWidth - productLogo.getWidth()) / 2 + 30, 29, productLogo.getWidth(), productLogo.getHeight() };
}

juce::Rectangle<int> ContentComponent::tarvoLogoArea() const
{
    // Drawn at half its pixel size: a 200 by 80 image takes 100 by 40 at (34, 24).
    return { 34, 24, tarvoLogo.getWidth() / 2, tarvoLogo.getHeight() / 2 };
}

void ContentComponent::mouseMove (const juce::MouseEvent& event)
{
    // The stored pointer position places the about hint, which shows only while the pointer is
    // over the maker's logo.
    lastMousePos = event.position;
    showAboutHint = tarvoLogoArea().toFloat().contains (lastMousePos);
    // The whole panel is repainted on every move, so the hint follows the pointer.
    repaint();
}

void ContentComponent::mouseExit (const juce::MouseEvent&)
{
    showAboutHint = false;
    repaint();
}

void ContentComponent::mouseDown (const juce::MouseEvent& event)
{
    // The maker's logo opens the about dialog and the product logo toggles the monitor window. A
    // click anywhere else does nothing here.
    if (tarvoLogoArea().toFloat().contains (event.position))
    {
        // The hint is hidden before the dialog opens so that it is not left drawn behind it.
        showAboutHint = false;
        repaint();
        showAboutDlg();
    }
    else if (prodLogoArea().toFloat().contains (event.position))
    {
        toggleMonitorWindow();
    }
}

//==============================================================================
void ContentComponent::paintDeviceBody (juce::Graphics& g, int width)
{
    // The frame leaves a 12-pixel margin on each side and is 555 pixels high: at 701 wide it is
    // 677 by 555.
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
    // A vertical 3-pixel line whose position comes from the SurfaceLayout constants.
    g.drawLine (faderTrackX, faderTrackTop, faderTrackX, faderTrackBottom, 3.0f);
}

void ContentComponent::paint (juce::Graphics& g)
{
    // The body comes first, then the logos, then the hint on top of both.
    paintDeviceBody (g, getWidth());
    paintLogos (g);

    if (showAboutHint)
    {
        // The 51.8 by 20 hint box starts at the pointer's x and 10 pixels above it, so its middle
        // is level with the pointer. The text goes in the same box rounded down to whole pixels.
        const float x = lastMousePos.x;
        const float y = lastMousePos.y - 10.0f;
        g.setColour (juce::Colour (0xdfffffff));
        g.fillRoundedRectangle (x, y, 51.8f, 20.0f, 5.0f);
        g.setColour (juce::Colours::black);
        g.drawText ("About..", juce::Rectangle<int> ((int) x, (int) y, 51, 20), juce::Justification::centred, true);
    }
}

void ContentComponent::paintLogos (juce::Graphics& g)
{
    const auto maker = tarvoLogoArea();
    g.drawImage (tarvoLogo, maker.getX(), maker.getY(), maker.getWidth(), maker.getHeight(),
                 0, 0, tarvoLogo.getWidth(), tarvoLogo.getHeight());

    // The product logo is drawn in square blocks: scaled up pixel for pixel, it stays as
    // sharp at 200 % as at 100 %.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    const auto product = prodLogoArea();
    g.drawImage (productLogo, product.getX(), product.getY(), product.getWidth(), product.getHeight(),
                 0, 0, productLogo.getWidth(), productLogo.getHeight());
}

//==============================================================================
void ContentComponent::resized()
{
    // Both rows are placed from getHeight, so a change of height moves them.
    updLayoutOfComboBoxes();
    updLayoutOfCommandBtns();
    mixer.setBounds (0, 64, 901, 500);   // wider than the panel, which clips it
    // The hotspots take the same rectangles that the mouse handlers test.
    aboutHotspot.setBounds (tarvoLogoArea());
    monitorHotspot.setBounds (prodLogoArea());
}

void ContentComponent::updLayoutOfComboBoxes()
{
    constexpr int gap = 8, rowHeight = 22, captionOffset = 18;

    // At 676 high the first row sits at y 581. Its boxes follow with 8-pixel gaps: 50 to 160, 168
    // to 308, and 316 to 516.
    ptclBox.setBounds (50, getHeight() - 95, 110, rowHeight);
    modeBox.setBounds (ptclBox.getRight() + gap, ptclBox.getY(), 140, rowHeight);
    refsBox.setBounds (modeBox.getRight() + gap, ptclBox.getY(), 200, rowHeight);

    // The second row starts 13 pixels below the first: 581 + 22 + 13 = 616.
    const int row2 = modeBox.getBottom() + 13;
    typeBox.setBounds (ptclBox.getX(), row2, 110, rowHeight);
    chanBox.setBounds (typeBox.getRight() + gap, row2, 140, rowHeight);
    funcBox.setBounds (chanBox.getRight() + gap, row2, 200, rowHeight);
    triggerModeBox.setBounds (funcBox.getRight() + gap, row2, 110, rowHeight);

    // Puts a caption 18 pixels above the top of its row, as wide as its box. rowBox only supplies
    // the row's y.
    const auto above = [&] (juce::Label& caption, const juce::Component& box, const juce::Component& rowBox)
    {
        caption.setBounds (box.getX(), rowBox.getY() - captionOffset, box.getWidth(), rowHeight);
    };

    above (ptclLabel, ptclBox, modeBox);
    above (modeLabel, modeBox, modeBox);
    above (refsLabel, refsBox, modeBox);

    above (typeLabel, typeBox, typeBox);
    above (chanLabel, chanBox, typeBox);
    above (funcLabel, funcBox, typeBox);
    above (triggerModeLabel, triggerModeBox, typeBox);

    // Runs after every caption has its final bounds.
    for (auto* caption : { &ptclLabel, &modeLabel, &refsLabel, &typeLabel, &chanLabel, &funcLabel, &triggerModeLabel })
        CaptionClearance::keepTextClearOfControls (*caption);

    // Where the reference selector would be (it is never shown): the current map's file.
    fileLabel.setBounds (refsBox.getX(), modeBox.getY(), getWidth() - refsBox.getX() - 40, rowHeight);
}

void ContentComponent::updLayoutOfCommandBtns()
{
    constexpr int width = 94, height = 23, gap = 12;
    // The buttons sit 30 pixels above the bottom edge, at y 646 when the panel is 676 high.
    const int y = getHeight() - 30;

    firmwareBtn.setBounds (36, y, width, height);
    // A 120-pixel gap follows Firmware Upgrade. Connect then starts at 250, Send at 356, Load at
    // 462 and Save at 568, ending at 662.
    connectBtn.setBounds (36 + width + 120, y, width, height);
    sendBtn.setBounds (connectBtn.getX() + width + gap, y, width, height);
    loadBtn.setBounds (sendBtn.getX() + width + gap, y, width, height);
    saveBtn.setBounds (loadBtn.getX() + width + gap, y, width, height);
}

//==============================================================================
bool ContentComponent::keyPressed (const juce::KeyPress& key)
{
    // Shortcuts are tried first, then the panel keyboard, then the default handling.
    // handleShortcut consumes only command-key shortcuts, so plain letters still pass on.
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
    // The panel is announced to screen readers as a group.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

bool ContentComponent::handleShortcut (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    const int code = shortcutCode (key);

    // The usual editor keys: Ctrl on Linux and Windows, Cmd on macOS.
    if (modifiers.isCommandDown())
    {
        // Cmd+S saves, Cmd+O loads and Cmd+Z undoes. Shift+Cmd+Z, or Cmd+Y with or without Shift,
        // redoes. Cmd+P exports the sheet. Shift+Cmd+S and every other command key are left to
        // others.
        if (code == 'S' && ! modifiers.isShiftDown())                       saveMapping();
        else if (code == 'O' && ! modifiers.isShiftDown())                  loadMapping();
        else if (code == 'Z' && ! modifiers.isShiftDown())                  undoChange();
        else if ((code == 'Z' && modifiers.isShiftDown()) || code == 'Y')   redoChange();
        else if (code == keyExportSheet && ! modifiers.isShiftDown())       SheetExport::chooseFileAndExport (model, this);
        else return false;

        return true;
    }

    // The design's keys act only as plain letters: Ctrl+R, Alt+S and the like are not theirs.
    if (modifiers.isCtrlDown() || modifiers.isAltDown() || modifiers.isCommandDown())
        return false;

    // Shift may be held, since shortcutCode has already folded the letter.
    if (code == keyReset)
    {
        // Back to the factory map of the current mode, as one step the user can undo.
        model.performChange ("Reset", [this] { model.resetCurrentMap (panelState.page); });
        // The selectors are refreshed because the map they show has just been replaced.
        stabilize_controls();
    }
    else if (code == keySend)
    {
        doSending();
    }
    else if (code == keyTestMode)
    {
        // Unlike stabilize_controls, this shows the trigger mode selector whatever the mode, until
        // stabilize_controls next runs.
        const bool testMode = panelState.testMode = ! panelState.testMode;
        triggerModeLabel.setVisible (testMode);
        triggerModeBox.setVisible (testMode);
        triggerModeBox.setEnabled (testMode);
    }
    else if (code == keyUpgrade)
    {
        doFirmwareUpgrade();
    }
    else if (code == juce::KeyPress::F1Key)
    {
        // F1 is not a letter, so shortcutCode passes its code through unchanged.
        showAboutDlg();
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
    // The command buttons are checked first; any other button counts as a surface control only if
    // it is a MappableButton.
    if (button == &connectBtn)
    {
        chooseOutputDevice();
    }
    else if (button == &sendBtn)
    {
        doSending();
    }
    else if (button == &saveBtn)
    {
        saveMapping();
    }
    else if (button == &loadBtn)
    {
        loadMapping();
    }
    else if (button == &firmwareBtn)
    {
        doFirmwareUpgrade();
    }
    else if (auto* control = dynamic_cast<MappableButton*> (button))
    {
        // All toggle states are cleared, then the clicked control is set as selected, then the
        // attribute selectors are refilled for it.
        clearToggleStates();
        setToggleStates (control);
        refreshAttributeBoxes();
    }
}

void ContentComponent::chooseOutputDevice()
{
    // The output chosen in this run, else the one chosen in an earlier run.
    const auto current = model.getCurrentOutputDevice();
    auto chooser = std::make_unique<DeviceSelectComponent> (current.isNotEmpty() ? current : model.getRememberedOutput());

    tarvo::ModalDialogOptions options;
    options.title = "Select your device to connect";
    options.content = chooser.get();
    // The chooser stays owned by this method's unique_ptr, so it can still be read after the
    // dialog closes. It is destroyed on return.
    options.dialogOwnsContent = false;
    options.centreAround = this;
    options.escapeKeyCloses = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    // Any result of zero or less leaves the output device as it was.
    if (tarvo::dialogs().runModal (options) > 0)
        model.setCurrentOutputDevice (chooser->getLastSelectedDevice());
}

void ContentComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox == &ptclBox)
    {
        // The user-defined mode of the protocol first, then the protocol: the model
        // remembers the protocol for the "User Define" entry only while such a mode is current.
        const int protocol = ptclBox.getSelectedPtcl();
        model.setCtMode (CtMode::userDefinedFor (protocol));
        model.setPtcl (protocol);
        stabilize_controls();
    }
    else if (comboBox == &modeBox)
    {
        model.setCtMode (modeBox.getSelectedMode());
        stabilize_controls();
    }
    else if (comboBox == &refsBox)
    {
        model.setCtRefs (refsBox.getSelection());
        stabilize_controls();

        if (auto* selected = findSelectedControl())
            if (ControlIds::mapped.contains (selected->getControlId()))
                updWith (funcBox, *selected);
    }
    else if (comboBox == &typeBox || comboBox == &chanBox || comboBox == &funcBox)
    {
        // An edit of the map: one step the user can undo.
        model.performChange ("Edit", [this, comboBox] { attributeBoxChanged (*static_cast<MapComboBox*> (comboBox)); });
    }
    else if (comboBox == &triggerModeBox)
    {
        attributeBoxChanged (triggerModeBox);   // a setting of the upload, not of the map
    }
}

//==============================================================================
void ContentComponent::doSending()
{
    model.chooseRememberedOutputIfPresent();
    const auto result = model.sendCurrMappings();

    // On failure, the hint about Connect is added only while no output device is set.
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

void ContentComponent::doFirmwareUpgrade()
{
    // The Dorren Zave's wizard, after the warning about hubs, looking for firmware online.
    // Blocks until the wizard closes; its result is of no further use here.
    if (firmwareUpgrader == nullptr)
        firmwareUpgrader = std::make_unique<tarvo::FirmwareUpgrader>();

    firmwareUpgrader->runWizardDialogModal (tarvo::Product::dorrenZuza, this, true, true, false);
}

void ContentComponent::showAboutDlg() const
{
    tarvo::ModalDialogOptions options;
    options.title = "About This Vexa";
    // The dialog owns the about component and deletes it.
    options.content = new AboutComponent();
    options.dialogOwnsContent = true;
    options.centreAround = nullptr;   // centred on the screen
    options.escapeKeyCloses = true;
    options.useNativeTitleBar = false;
    options.resizable = false;

    // Launched asynchronously, so this returns at once without changing any member.
    tarvo::dialogs().launchAsync (options);
}
