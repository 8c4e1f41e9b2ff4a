#pragma once

namespace tarvo
{

/** The firmware upgrader: opens upgrade wizards and owns the flags that carry over from
    one wizard to the next (auto and serial mode, the count of a serial run).

    Whoever opens wizards keeps one for as long as it does: the editor's window, vexa-cli's
    wizard command, a test. Two upgraders do not see each other's flags.
*/
class FirmwareUpgrader
{
public:
    /** Opens the wizard for a product in a modal dialog, after the hub warning if asked.
        Returns the dialog's result: 0 when the warning was declined or the wizard closed.
        The last argument has no effect. */
    int runWizardDialogModal (int productId, juce::Component* parent, bool warnAboutHubs, bool online, bool);

    /** The warning to connect only one device, directly; true when the user confirmed. */
    static bool displayWarningAboutHUBs();

    /** The flags the wizards of this upgrader share; a new upgrader starts from the
        program's start. */
    UpgraderFlags flags;
};

} // namespace tarvo
