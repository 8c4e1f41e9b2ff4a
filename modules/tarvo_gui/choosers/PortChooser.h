#pragma once

namespace tarvo
{

/** What a PortChooser lists and how it confirms: each use of the chooser (the editor's
    output for uploads, the upgrader's unit) describes itself with one of these. */
struct PortChoice
{
    /** The port names, listed in this order. */
    juce::StringArray names;
    /** The index of the name shown at the start; -1 (or a name not listed) shows the first. */
    int preselected = -1;
    /** The confirm button's text. */
    juce::String confirmText;
    /** Asked on each click of the confirm button with the name shown: true ends the
        dialog with result 1, false leaves it open. Empty: nothing can be confirmed. */
    std::function<bool (const juce::String& shown)> mayConfirm;
    /** Confirms by itself once the dialog runs, as if the user had clicked. */
    bool confirmsByItself = false;

    /** What a screen reader says of the chooser and its parts; an empty list title
        leaves the list titled the framework's way, by the entry shown. */
    juce::String title, description, listTitle, listDescription, confirmDescription, cancelDescription;
};

/** The chooser of a MIDI port, shown as the content of a modal dialog: a list of port
    names with a confirm button and "Cancel".

    The confirm button ends the dialog with result 1 when the PortChoice lets the name
    shown be confirmed, else leaves it open; Cancel closes it (result 0). Outside a dialog
    the buttons do nothing. The caller reads getLastSelectedDevice() after a positive
    result. It paints nothing: the dialog's background shows through.
*/
class PortChooser : public juce::Component,
                    public juce::Button::Listener,
                    public juce::ComboBox::Listener
{
public:
    /** Lists the choice's names in `list`, which the chooser owns (a selector of the
        caller's kind, for what it tells a screen reader). */
    explicit PortChooser (PortChoice choice, std::unique_ptr<juce::ComboBox> list = std::make_unique<juce::ComboBox>());
    ~PortChooser() override;

    /** The name the list shows; empty when the list is empty. */
    juce::String getLastSelectedDevice() const { return lastSelectedDevice; }

    juce::ComboBox& getDeviceList() noexcept       { return *deviceList; }
    juce::TextButton& getConfirmButton() noexcept  { return confirmButton; }
    juce::TextButton& getCancelButton() noexcept   { return cancelButton; }

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;

private:
    void describeForScreenReaders();

    PortChoice choice;
    std::unique_ptr<juce::ComboBox> deviceList;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton confirmButton;
    juce::String lastSelectedDevice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortChooser)
};

} // namespace tarvo
