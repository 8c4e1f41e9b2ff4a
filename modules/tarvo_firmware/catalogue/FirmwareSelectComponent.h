#pragma once

namespace tarvo
{

/** The "Firmware Version" chooser: one combo box listing the catalogue entries of a
    product as "NAME Vversion", with "OK" and "Cancel".

    It runs inside a modal dialog window and ends it itself: "OK" with result 1,
    "Cancel" like the window's close button (result 0). In auto mode it confirms the
    preselected first entry by itself as soon as the dialog runs.
*/
class FirmwareSelectComponent : public juce::Component,
                                public juce::Button::Listener,
                                public juce::ComboBox::Listener
{
public:
    /** Builds the chooser from a filtered catalogue tree (kept as a deep copy); in auto
        mode it confirms the first entry by itself. */
    explicit FirmwareSelectComponent (const juce::ValueTree& firmwares, bool autoMode = false);
    ~FirmwareSelectComponent() override;

    /** The download address of the selected entry: the server's base address followed
        by the entry's "fw" path; an empty URL when the selection names no entry. */
    juce::URL getDownloadUrl() const;

    juce::ComboBox& getComboBox() noexcept         { return comboBox; }
    juce::TextButton& getOkButton() noexcept       { return okButton; }
    juce::TextButton& getCancelButton() noexcept   { return cancelButton; }

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    juce::ComboBox comboBox;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton okButton { "OK" };
    juce::ValueTree firmwares;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareSelectComponent)
};

} // namespace tarvo
