/*
 * Answers the program's dialogs from a queue the test fills, and records each dialog shown. Each
 * Dialogs override builds a ShownDialog and passes it to next. next checks that the front answer
 * is of the matching kind and takes it. A missing or wrong-kind answer fails the test and yields
 * nothing, so a question then returns false and a chooser returns no file. Modal content runs in
 * an off-screen HostWindow while the message loop waits for it to finish. Answers still queued
 * fail the test when the object is destroyed.
 */
#include "ScriptedDialogs.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace vexa::test
{

namespace
{
    // Names the shown kind for failure messages; the last return covers a value outside the enum.
    const char* kindName (ShownDialog::Kind kind)
    {
        switch (kind)
        {
            case ShownDialog::Kind::message:       return "message";
            case ShownDialog::Kind::messageAsync:  return "message (async)";
            case ShownDialog::Kind::okCancel:      return "OK/Cancel question";
            case ShownDialog::Kind::yesNo:         return "Yes/No question";
            case ShownDialog::Kind::openFile:      return "open-file chooser";
            case ShownDialog::Kind::saveFile:      return "save-file chooser";
            case ShownDialog::Kind::modal:         return "modal dialog";
            case ShownDialog::Kind::launchedAsync: return "non-blocking dialog";
        }
        return "?";
    }

    /** The off-screen window a modal component runs in. */
    class HostWindow final : public tarvo::HostedDialogWindow
    {
    public:
        explicit HostWindow (const juce::String& title)
            : tarvo::HostedDialogWindow (title, juce::Colours::lightgrey, true, false) {}

        // Only the first call counts, so a later exit or close from the content cannot change the
        // result runModal reads.
        void finish (int r) override
        {
            if (! finished)
            {
                finished = true;
                result = r;
            }
        }

        bool finished = false;
        int result = 0;
    };
}

// Installs this object as the program's dialogs until destruction.
ScriptedDialogs::ScriptedDialogs()
{
    tarvo::setDialogs (this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Clears the installed dialogs first; then each answer left in the queue becomes one test
    // failure.
    tarvo::setDialogs (nullptr);

    for (const auto& left : answers)
        ADD_FAILURE() << "a scripted answer was never used (expected title containing '" << left.titlePart << "')";
}

// Each scripted method appends one answer and returns this object, so calls chain in the order the
// program is expected to show its dialogs.
ScriptedDialogs& ScriptedDialogs::acknowledge (const juce::String& titlePart)
{
    answers.push_back ({ AnswerKind::message, titlePart });
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answer (bool okOrYes, const juce::String& titlePart)
{
    Answer a { AnswerKind::question, titlePart };
    a.yes = okOrYes;
    answers.push_back (std::move (a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::chooseFile (std::optional<juce::File> file, const juce::String& titlePart)
{
    Answer a { AnswerKind::file, titlePart };
    a.file = std::move (file);
    answers.push_back (std::move (a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::driveModal (ModalScript script, const juce::String& titlePart)
{
    Answer a { AnswerKind::modal, titlePart };
    a.script = std::move (script);
    answers.push_back (std::move (a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::acceptLaunch (const juce::String& titlePart)
{
    answers.push_back ({ AnswerKind::launch, titlePart });
    return *this;
}

// The dialog is recorded before any check, so shown() also lists dialogs that failed the test.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next (AnswerKind kind, const ShownDialog& shownDialog)
{
    history.push_back (shownDialog);

    if (answers.empty())
    {
        ADD_FAILURE() << "unexpected " << kindName (shownDialog.kind) << ": '" << shownDialog.title
                      << "' / '" << shownDialog.text << "'";
        return std::nullopt;
    }

    // Copied, because pop_front below destroys the front element.
    auto answerToUse = answers.front();

    // A wrong kind leaves the answer queued, so the destructor reports it as unused as well.
    if (answerToUse.kind != kind)
    {
        ADD_FAILURE() << "the program showed a " << kindName (shownDialog.kind) << " ('" << shownDialog.title
                      << "' / '" << shownDialog.text << "') where the script expected another kind of dialog";
        return std::nullopt;
    }

    answers.pop_front();

    // An empty titlePart accepts any title; a mismatch fails the test, but the answer is still
    // consumed and returned.
    if (answerToUse.titlePart.isNotEmpty() && ! shownDialog.title.contains (answerToUse.titlePart))
        ADD_FAILURE() << "dialog title '" << shownDialog.title << "' does not contain '" << answerToUse.titlePart << "'";

    return answerToUse;
}

void ScriptedDialogs::showMessage (tarvo::AlertStyle style, const juce::String& title, const juce::String& text, juce::Component*)
{
    // Both message variants take a message answer and differ only in the recorded kind, so
    // acknowledge covers either.
    next (AnswerKind::message, { ShownDialog::Kind::message, style, title, text });
}

void ScriptedDialogs::showMessageAsync (tarvo::AlertStyle style, const juce::String& title, const juce::String& text, juce::Component*)
{
    next (AnswerKind::message, { ShownDialog::Kind::messageAsync, style, title, text });
}

bool ScriptedDialogs::askOkCancel (tarvo::AlertStyle style, const juce::String& title, const juce::String& text, juce::Component*)
{
    const auto a = next (AnswerKind::question, { ShownDialog::Kind::okCancel, style, title, text });
    // With no usable answer the question counts as Cancel or No.
    return a.has_value() && a->yes;
}

bool ScriptedDialogs::askYesNo (tarvo::AlertStyle style, const juce::String& title, const juce::String& text, juce::Component*)
{
    const auto a = next (AnswerKind::question, { ShownDialog::Kind::yesNo, style, title, text });
    return a.has_value() && a->yes;
}

std::optional<juce::File> ScriptedDialogs::chooseFileToOpen (const juce::String& title, const juce::File& start, const juce::String& wildcard)
{
    ShownDialog d { ShownDialog::Kind::openFile, tarvo::AlertStyle::plain, title };
    d.wildcard = wildcard;
    d.startLocation = start;
    const auto a = next (AnswerKind::file, d);
    // No answer and an answer holding nullopt both read as a cancelled chooser.
    return a.has_value() ? a->file : std::nullopt;
}

std::optional<juce::File> ScriptedDialogs::chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& wildcard, bool)
{
    ShownDialog d { ShownDialog::Kind::saveFile, tarvo::AlertStyle::plain, title };
    d.wildcard = wildcard;
    d.startLocation = start;
    const auto a = next (AnswerKind::file, d);
    return a.has_value() ? a->file : std::nullopt;
}

int ScriptedDialogs::runModal (const tarvo::ModalDialogOptions& options)
{
    const auto a = next (AnswerKind::modal, { ShownDialog::Kind::modal, tarvo::AlertStyle::plain, options.title });
    // Taken right after next appended this dialog's record, because the script may show further
    // dialogs that append more records.
    const auto index = history.size() - 1;

    int result = 0;

    // Without an answer or without content, the dialog ends at once with result 0.
    if (a.has_value() && options.content != nullptr)
    {
        HostWindow host (options.title);
        host.closeButtonAsksContent = options.closeButtonAsksContent;
        host.setContentNonOwned (options.content, true);

        // The script runs synchronously. The loop then gives the content's buttons and posted
        // messages up to modalTimeoutMs to call finish.
        a->script (*options.content);
        runMessageLoopUntil ([&] { return host.finished; }, modalTimeoutMs);

        // leftOpen marks a script that never ended the dialog; its result stays 0.
        history[index].leftOpen = ! host.finished;
        result = host.result;
        // The content is detached before host is destroyed at the end of this block, so only the
        // ownership check below may delete it.
        host.clearContentComponent();
    }

    history[index].result = result;

    // Owned content is deleted whether or not it ran.
    if (options.dialogOwnsContent)
        delete options.content;

    return result;
}

void ScriptedDialogs::launchAsync (const tarvo::ModalDialogOptions& options)
{
    // A launch is only recorded and its content never runs; owned content is kept for launched()
    // and freed with this object.
    next (AnswerKind::launch, { ShownDialog::Kind::launchedAsync, tarvo::AlertStyle::plain, options.title });

    if (options.dialogOwnsContent && options.content != nullptr)
        launchedContents.emplace_back (options.content);
}

} // namespace vexa::test
