/*
 * Maps each wizard step, counted from 0, to its button text and to the instruction shown for it;
 * the instructions quote the button names, so both stay in step.
 */
namespace tarvo
{

const char* const makerWebSite = "https://tarvo.example/";

juce::String UpgradeHelpers::buttonNameForStep (int step, bool online)
{
    switch (step)
    {
        case 0: return "Connect";
        case 1: return "Enter";
        case 2: return "Activate";
        // The only step whose button depends on the online flag.
        case 3: return online ? "Select Version" : "Load File";
        case 4: return "Upgrade";
        default: break;
    }

    return "Invalid Step";
}

juce::String UpgradeHelpers::descriptionForStep (int step, bool online)
{
    // Asks for the offline names, which matters nowhere: it is only used for steps 0, 1, 2 and 4,
    // whose names ignore the flag. button (1) gives "Enter" in double quotes.
    const auto button = [] (int s) { return buttonNameForStep (s, false).quoted(); };

    switch (step)
    {
        case 0: return "Please connect your Tarvo device and click " + button (0) + " button to create the connection.";
        case 1: return "Click " + button (1) + " button to enter into \"Firmware upgrade mode\".";
        case 2: return "Click " + button (2) + " button to activate the \"Firmware upgrade mode\".";
        case 3:
            if (online)
                return "Click \"Select Version\", the process will automatically \n"
                       "search for the most up to date firmware for your device \n"
                       "at our server.";

            // Offline, the user fetches the file by hand from makerWebSite.
            return "Download the latest firmware on " + juce::String (makerWebSite).quoted()
                 + ", then click the \"Load File\" button to browse the firmware file.";
        case 4: return "Click " + button (4) + " to start the file upload process.";
        default: break;
    }

    return {};
}

} // namespace tarvo
