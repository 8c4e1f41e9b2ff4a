#pragma once

namespace tarvo
{

/** The content of the "Choose Your Tarvo Device" dialog: a list of the MIDI outputs with
    the port to upgrade picked in advance.

    In step 1 (empty filter) it looks for the product's port in normal operation; in step 3
    (filter "Tarvo firmware upgrade") for the one upgrade-mode port. When it cannot find
    exactly one it warns and leaves the choice to the user. "OK" only ends the dialog for a
    port that suits the step. The upgrader's flags of the wizard that opens it decide the
    catalogue, whether it confirms by itself (auto mode) and how loose the port tests are
    (test mode); it reads them as they are when it needs them.
*/
class DeviceSelectComponent final : public juce::Component,
                                    public juce::Button::Listener,
                                    public juce::ComboBox::Listener
{
public:
    DeviceSelectComponent (const UpgraderFlags& flags, int productId, juce::String filter);
    ~DeviceSelectComponent() override;

    /** The text of the selected entry (a display name). */
    juce::String getLastSelectedDevice() const { return lastSelectedDevice; }
    /** The product recognised from the selected entry. */
    Product getSelectedProduct() const;

    juce::ComboBox& getDeviceList() noexcept     { return comboBox; }
    juce::TextButton& getOkButton() noexcept     { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    int findTarget (const juce::StringArray& list) const;

    const UpgraderFlags& flags;
    juce::String filter;
    int productId;
    juce::String lastSelectedDevice;

    juce::ComboBox comboBox;
    juce::TextButton cancelButton { "Cancel" }, okButton { "OK" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};

} // namespace tarvo
