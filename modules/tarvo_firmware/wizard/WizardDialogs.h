#pragma once

namespace tarvo
{

/** The dialogs of one wizard window, shown through the dialog seam.

    The wizard opens them from inside its steps, that is from inside nested message
    loops, and the user may close the wizard from any of them. Once closeAll() has been
    called nothing opens any more (each call answers at once as if cancelled), and the
    dialogs still open end as cancelled: no dialog of the wizard outlives its window, and
    no step goes on with an answer the user gave after closing.
*/
class WizardDialogs
{
public:
    explicit WizardDialogs (juce::Component& wizard);

    void showMessage (AlertStyle style, const juce::String& title, const juce::String& text);
    void showMessageAsync (AlertStyle style, const juce::String& title, const juce::String& text);
    /** True for Yes; false once closing. */
    bool askYesNo (AlertStyle style, const juce::String& title, const juce::String& text);
    /** Empty once closing. */
    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startLocation,
                                                const juce::String& wildcard);
    /** Runs a chooser in a modal dialog centred on the wizard; the dialog's result, 0
        (cancelled) once closing. The chooser stays the caller's. */
    int runChooser (juce::Component& chooser, const juce::String& title);

    /** Ends every dialog still open with its cancel result, and lets no new one open. */
    void closeAll();
    bool areClosed() const noexcept { return closed; }

private:
    juce::Component& wizard;
    bool closed = false;
    std::vector<juce::Component::SafePointer<juce::Component>> openChoosers;

    JUCE_DECLARE_NON_COPYABLE (WizardDialogs)
};

} // namespace tarvo
