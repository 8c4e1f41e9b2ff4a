#pragma once

namespace tarvo
{

/** The five-step firmware upgrade wizard.

    It identifies the connected device, sends it into its boot loader, opens the
    upgrade-mode port, gets the firmware image and transfers it (through its
    MidiInputHandler). The port-name rules the steps use are static members, since they
    only read the system's port lists.
*/
class FirmwareUpgradeComponent : public juce::Component
{
public:
    class MidiInputHandler;

    FirmwareUpgradeComponent (int productId, bool online);
    ~FirmwareUpgradeComponent() override;

    /** The product the wizard works on now; step 1 may replace the one it was opened for. */
    int getCurrentPid() const noexcept { return currentPid; }

    /** Shows a one-line status text above the progress bar. */
    void setHeading (const juce::String& text);
    juce::String getHeading() const;

    /** Progress inside one step: stage/5 + (done/total) * 0.2. */
    void setPartialProgress2 (int stage, int done, int total);
    /** The value the progress bar shows, 0 to 1. */
    double getProgress() const;

    //==============================================================================
    // Port rules (the lists come fresh from the system's MIDI services on every call)

    /** How many names of the raw output (or input) list contain the fragment, case sensitive. */
    static int numberForDevice (const juce::String& fragment, bool outputs);

    /** Position, in DeviceHelpers::getDeviceNames0 (outputs, true, true), of the first name
        containing the fragment (case sensitive); -1 when none does. */
    static int indexForFirstDevice (const juce::String& fragment, bool outputs);

    /** The first name of the list recognised as the product; empty when none is. */
    static juce::String firstTargetNameByPid (int productId, const juce::StringArray& names);

    /** Over the raw output list: (upgrade-mode ports) * weight + (ports recognised as the
        product). The two counts separate only while fewer than `weight` product ports exist. */
    static int getNumsOf_Fwug_and_Prod (int productId, int weight);

    /** Whether a port is an upgrade-mode port: its name contains "Tarvo firmware upgrade". */
    static bool isFwugDevice (const juce::String& name);

    /** Whether a firmware file name (without extension, lower case, trimmed) suits a product. */
    static bool isValidFmwName (const juce::String& name, int productId);

private:
    int currentPid;

    juce::Label heading;
    mutable juce::CriticalSection progressLock;
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeComponent)
};

} // namespace tarvo
