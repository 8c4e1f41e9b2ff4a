#pragma once

#include <tarvo_gui/tarvo_gui.h>

namespace vexa::test
{

/** What the program showed. */
struct ShownDialog
{
    enum class Kind { message, messageAsync, okCancel, yesNo, openFile, saveFile, modal, launchedAsync };

    Kind kind;
    tarvo::AlertStyle style = tarvo::AlertStyle::plain;
    juce::String title, text;
    juce::String wildcard;        // file choosers
    juce::File startLocation;     // file choosers
    bool leftOpen = false;        // modal: the script did not end it
    int result = 0;               // modal: the result the dialog ended with
};

/** Dialogs answered by the test from a queue.

    Installs itself on construction and restores the previous dialogs on destruction.
    Every dialog the program shows is recorded; each takes the next answer from the
    queue, and a dialog of a kind the next answer is not for (or with no answer left)
    fails the test. Modal components run inside an off-screen dialog window: the
    script drives the component like a user, and the component ends the dialog itself
    (its buttons call tarvo::exitEnclosingDialog or tarvo::closeEnclosingDialog).
*/
class ScriptedDialogs final : public tarvo::Dialogs
{
public:
    using ModalScript = std::function<void (juce::Component& content)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    /** The next dialog is a message (modal or not); its title must contain the text. */
    ScriptedDialogs& acknowledge (const juce::String& titlePart = {});
    /** The next dialog is an OK/Cancel or Yes/No question; answers it. */
    ScriptedDialogs& answer (bool okOrYes, const juce::String& titlePart = {});
    /** The next dialog is a file chooser; picks the file, or cancels with nullopt. */
    ScriptedDialogs& chooseFile (std::optional<juce::File> file, const juce::String& titlePart = {});
    /** The next dialog runs a component modally; the script acts on the component. */
    ScriptedDialogs& driveModal (ModalScript script, const juce::String& titlePart = {});
    /** The next dialog is one that opens without blocking (an about box). */
    ScriptedDialogs& acceptLaunch (const juce::String& titlePart = {});

    const std::vector<ShownDialog>& shown() const noexcept { return history; }
    /** True when every queued answer was used. */
    bool allAnswersUsed() const noexcept { return answers.empty(); }
    /** Components that were launched without blocking and that the dialog would own. */
    const std::vector<std::unique_ptr<juce::Component>>& launched() const noexcept { return launchedContents; }

    /** How long a modal dialog may stay open after its script ran. */
    int modalTimeoutMs = 3000;

    // tarvo::Dialogs
    void showMessage (tarvo::AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    void showMessageAsync (tarvo::AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    bool askOkCancel (tarvo::AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    bool askYesNo (tarvo::AlertStyle, const juce::String&, const juce::String&, juce::Component*) override;
    std::optional<juce::File> chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    std::optional<juce::File> chooseFileToSave (const juce::String&, const juce::File&, const juce::String&, bool) override;
    int runModal (const tarvo::ModalDialogOptions&) override;
    void launchAsync (const tarvo::ModalDialogOptions&) override;

private:
    enum class AnswerKind { message, question, file, modal, launch };

    struct Answer
    {
        AnswerKind kind;
        juce::String titlePart;
        bool yes = false;
        std::optional<juce::File> file;
        ModalScript script;
    };

    /** Takes the next answer if it is of this kind; otherwise fails the test. */
    std::optional<Answer> next (AnswerKind kind, const ShownDialog& shownDialog);

    std::deque<Answer> answers;
    std::vector<ShownDialog> history;
    std::vector<std::unique_ptr<juce::Component>> launchedContents;
};

} // namespace vexa::test
