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
    (test mode); it reads them as they are when it needs them, so they must outlive it.
*/
class UpgradePortChooser final : public PortChooser
{
public:
    UpgradePortChooser (const UpgraderFlags& flags, int productId, const juce::String& filter);

    /** The product recognised from the selected entry. */
    Product getSelectedProduct() const;

private:
    static PortChoice describe (const UpgraderFlags& flags, int productId, const juce::String& filter);
    /** The position in `list` of the port the step wants, -1 when there is not exactly one. */
    static int findTarget (const UpgraderFlags& flags, int productId, const juce::String& filter,
                           const juce::StringArray& list);

    const UpgraderFlags& flags;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpgradePortChooser)
};

} // namespace tarvo
