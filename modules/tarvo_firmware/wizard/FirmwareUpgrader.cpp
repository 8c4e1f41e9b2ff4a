namespace tarvo
{

bool FirmwareUpgrader::displayWarningAboutHUBs()
{
    // It warns of damage to the device: the warning icon, not the information one.
    return dialogs().askOkCancel (AlertStyle::warning,
                                  "Firmware Upgrader about to start",
                                  "\n* IMPORTANT WARNING! *\n\n"
                                  "FAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
                                  "- Connect ONLY the device you want to update\n"
                                  "- Make sure the power supply is connected (if any)\n"
                                  "- Connect device directly to computer (no hub)\n"
                                  "- Do not touch device during firmware update");
}

int FirmwareUpgrader::runWizardDialogModal (int productId, juce::Component* parent, bool warnAboutHubs, bool online, bool)
{
    if (warnAboutHubs && ! displayWarningAboutHUBs())
        return 0;

    ModalDialogOptions options;
    options.title = "Firmware Upgrade";
    options.content = new FirmwareUpgradeComponent (flags, productId, online);
    options.dialogOwnsContent = true;
    options.centreAround = parent;
    // Esc is the wizard's own key (it ends what the wizard waits for, and closes the
    // wizard when nothing runs), and the close button asks the wizard, which first ends
    // what runs inside it.
    options.escapeKeyCloses = false;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.closeButtonAsksContent = true;

    return dialogs().runModal (options);
}

} // namespace tarvo
