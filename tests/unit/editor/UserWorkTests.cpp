// The user's work in the panel: files that load back, failures that speak, keys with
// modifiers, undo and redo, the question before the end and what is remembered.

#include "EditorPanelFixture.h"
#include "editor/dialogs/UnsavedChangesQuestion.h"
#include "mapping/ControlNames.h"
#include "mapping/WorkingTables.h"

using namespace vexa::test;

namespace
{
    // Plain int flags, so the case tables can hold them and combine them, as in ctrl | shift.
    constexpr int ctrl  = juce::ModifierKeys::commandModifier;
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    constexpr int alt   = juce::ModifierKeys::altModifier;
}

class UserWork : public EditorPanel
{
public:
    // Returns whether the panel consumed the key.
    bool pressWith (int keyCode, int modifiers)
    {
        return panel->keyPressed (juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0));
    }

    /** Channel button 1 of User Define MCP sends note 53 instead of 50. */
    void editUserMcp()
    {
        // Control 1 is the first channel button; the assert makes sure the edit landed before any
        // test relies on the value 53.
        chooseMode (CtMode::usrdefMcp);
        clickSlot (channel1Slot);
        chooseIndex (attributeSelectors().functionBox, 53);
        ASSERT_EQ ((int) node (1)[Tags::value], 53);
    }

    /** Answers the question about unsaved changes by clicking one of its buttons. */
    void answerQuestion (UnsavedChangesQuestion::Answer answer)
    {
        // The callback runs on the content of the modal dialog with the question's title. The
        // reference dynamic_cast throws std::bad_cast if that content is not the question.
        dialogs.driveModal ([answer] (juce::Component& content)
        {
            auto& question = dynamic_cast<UnsavedChangesQuestion&> (content);
            auto& button = answer == UnsavedChangesQuestion::save ? question.getSaveButton()
                         : answer == UnsavedChangesQuestion::discard ? question.getDiscardButton()
                                                                      : question.getCancelButton();
            button.triggerClick();
        }, UnsavedChangesQuestion::title);
    }

    int numQuestions() const
    {
        // Counts every unsaved-changes question shown since the fixture started, not only the
        // latest.
        return (int) std::count_if (dialogs.shown().begin(), dialogs.shown().end(),
                                    [] (const ShownDialog& d) { return d.title == UnsavedChangesQuestion::title; });
    }

    juce::File write (const juce::String& name, const juce::String& text)
    {
        const auto file = folder.file (name);
        // A failed write is reported, but the file is still returned so the test can go on.
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }
};

//==============================================================================
TEST_F (UserWork, SaveAddsTheExtensionOnlyToANameWithout)
{
    // Each pair is the name typed into the chooser and the name that must appear on disk and in
    // the file label.
    const std::pair<const char*, const char*> names[] = {
        { "mymap",      "mymap.vexa" },
        { "other.vexa", "other.vexa" },
        { "my.map",     "my.map" },   // an extension of the user's own stays
    };

    for (const auto& [typed, written] : names)
    {
        SCOPED_TRACE (typed);
        // Queues the file that the next "Save Mapping" chooser returns.
        dialogs.chooseFile (folder.file (typed), "Save Mapping");
        click (commandButtons().saveButton);

        EXPECT_TRUE (folder.file (written).existsAsFile());
        EXPECT_EQ (userWork().getFileLabel().getText(), juce::String ("File: ") + written);
    }

    // "mymap" itself was never written: the folder holds exactly mymap.vexa, other.vexa and
    // my.map.
    EXPECT_FALSE (folder.file ("mymap").exists());
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 3);

    // The chooser warned about "mymap", not about "mymap.vexa": the panel asks itself.
    const auto before = folder.file ("mymap.vexa").loadFileAsString();
    // Switching to Logic Pro changes what a save would write, so an overwrite shows up in the
    // file's content.
    chooseMode (CtMode::logic);
    // The chooser returns "mymap"; the panel then asks about "mymap.vexa" itself, and answering no
    // must leave the file as it was.
    dialogs.chooseFile (folder.file ("mymap"), "Save Mapping").answer (false, "Save Mapping");
    click (commandButtons().saveButton);
    EXPECT_TRUE (dialogs.shown().back().text.contains ("mymap.vexa already exists"));
    EXPECT_EQ (folder.file ("mymap.vexa").loadFileAsString(), before);

    // Answering yes overwrites the file, which now holds the Logic Pro map.
    dialogs.chooseFile (folder.file ("mymap"), "Save Mapping").answer (true, "Save Mapping");
    click (commandButtons().saveButton);
    EXPECT_TRUE (folder.file ("mymap.vexa").loadFileAsString().contains ("mode=\"logic\""));
    // Every queued chooser result and answer was consumed, so no expected dialog failed to appear.
    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST_F (UserWork, AFileThatCannotBeLoadedGetsAnAlertAndChangesNothing)
{
    // One byte over the XML size limit, zero-filled.
    juce::MemoryBlock huge (tarvo::UntrustedXml::maxDocumentBytes + 1, true);
    ASSERT_TRUE (folder.file ("huge.vexa").replaceWithData (huge.getData(), huge.getSize()));
    // A directory with a mapping file's name, which the load must reject.
    ASSERT_TRUE (folder.file ("folder.vexa").createDirectory());

    // Each file is paired with a fragment the alert must contain, from a missing file through bad
    // roots, modes and values to size and type.
    const std::pair<juce::File, juce::String> files[] = {
        { folder.file ("missing.vexa"),                                             "does not exist" },
        { write ("text.vexa", "just some notes"),                                   "not a mapping file" },
        { write ("root.vexa", "<modes><map mode=\"mackie\"/></modes>"),              "not a mapping file" },
        { write ("nomode.vexa", "<map name=\"Mackie\"><controls/></map>"),          "names no control mode" },
        { write ("cubase.vexa", "<map mode=\"cubase\"><controls/></map>"),          "\"cubase\" is unknown" },
        { write ("range.vexa", mapFile ("usrdef-mcp", "<control id=\"12\" chan=\"99\" value=\"300\"/>")),
                                                                                    "Control 12 (" + ControlNames::nameOf (12) + "): \"chan\" is 99; allowed 1 to 16" },
        { folder.file ("huge.vexa"),                                                "too large" },
        { folder.file ("folder.vexa"),                                              "a folder" },
    };

    // A user edit is made, then the undo history is cleared, so that an undo step appearing after
    // a failed load would be caught.
    editUserMcp();
    const auto document = documentText (*model);
    const auto tables = model->getWorkingTables();
    ASSERT_TRUE (model->canUndo());
    model->clearUndoHistory();

    for (const auto& [file, reason] : files)
    {
        SCOPED_TRACE (file.getFileName());
        // Queues the file for the load chooser and an acknowledgement for the alert that must
        // follow.
        dialogs.chooseFile (file, "Load Mapping").acknowledge ("Could not load mapping data");
        click (commandButtons().loadButton);

        const auto& alert = dialogs.shown().back();
        EXPECT_EQ (alert.title, "Could not load mapping data");
        EXPECT_EQ (alert.style, tarvo::AlertStyle::warning);
        EXPECT_TRUE (alert.text.contains (file.getFileName())) << alert.text;
        EXPECT_TRUE (alert.text.contains (reason)) << alert.text;

        // After each failure, the document, the working tables, the mode shown and the function
        // selection are all unchanged.
        EXPECT_EQ (documentText (*model), document);
        EXPECT_TRUE (model->getWorkingTables() == tables);
        EXPECT_FALSE (model->canUndo()) << "a failed load leaves no step to undo";
        EXPECT_EQ (modelSelectors().modeBox.getText(), "4) User Define");
        EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 53);
    }

    // A file named on the command line or handed over by a second launch: the same alert.
    dialogs.acknowledge ("Could not load mapping data");
    // from-desktop.vexa was never written, so opening it directly fails and must produce the same
    // alert.
    userWork().openMappingFile (folder.file ("from-desktop.vexa"));
    EXPECT_TRUE (dialogs.shown().back().text.contains ("from-desktop.vexa"));
    EXPECT_EQ (documentText (*model), document);

    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST_F (UserWork, ASaveThatFailsSaysWhyAndASaveThatWorksShowsTheFile)
{
    // Each target is paired with a fragment of the alert. The Linux entry checks only that an
    // alert naming the file appears.
    const std::pair<juce::File, const char*> targets[] = {
        { folder.file ("no/such/folder/x.vexa"), "does not exist" },
       #if JUCE_LINUX
        { juce::File ("/proc/nope.vexa"),        "" },   // even root cannot write there
       #endif
    };

    for (const auto& [target, reason] : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        dialogs.chooseFile (target, "Save Mapping").acknowledge ("Failed to write mapping file");
        click (commandButtons().saveButton);

        const auto& alert = dialogs.shown().back();
        EXPECT_EQ (alert.title, "Failed to write mapping file");
        EXPECT_TRUE (alert.text.contains (target.getFileName())) << alert.text;
        EXPECT_TRUE (alert.text.contains (reason)) << alert.text;
        // A failed save creates nothing and leaves the file label empty.
        EXPECT_FALSE (target.exists());
        EXPECT_EQ (userWork().getFileLabel().getText(), "");
    }

    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST_F (UserWork, AUserMapThatLacksControlsKeepsEveryControlOnTheSurface)
{
    // The control id of each surface slot before the load, compared with the ids after it.
    std::vector<int> idsAtStart;
    for (int s = 0; s < MixerSection::numControls; ++s)
        idsAtStart.push_back (slot (s).getControlId());

    // Mackie's choices in the selectors before the load.
    clickSlot (channel1Slot);
    // Before the load, the factory map gives channel button 1 function index 50.
    ASSERT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 50);

    // The file defines control 1 only.
    const auto file = write ("one.vexa", mapFile ("usrdef-mcp", "<control id=\"1\" type=\"cc\" chan=\"3\" value=\"20\"/>"));
    dialogs.chooseFile (file, "Load Mapping");
    click (commandButtons().loadButton);

    EXPECT_EQ (modelSelectors().modeBox.getText(), "4) User Define");
    EXPECT_EQ (userWork().getFileLabel().getText(), "File: one.vexa");

    // After the load, every control id from 1 to numControls still has a node, though the file
    // named one.
    for (int id = 1; id <= CtMap::numControls; ++id)
        EXPECT_TRUE (node (id).isValid()) << "control " << id;

    for (int s = 0; s < MixerSection::numControls; ++s)
        EXPECT_EQ (slot (s).getControlId(), idsAtStart[(size_t) s]) << "slot " << s;

    // The file's control as the file says; its neighbour as the factory map has it.
    EXPECT_EQ (attributeSelectors().typeBox.getText(), "2) " + juce::String (MappingRules::messageTypeChoices[1].data()));
    EXPECT_EQ (attributeSelectors().channelBox.getText(), "3");
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 20);
    EXPECT_TRUE (attributeSelectors().functionBox.isEnabled());

    // Control 2, absent from the file, keeps its factory function index 74 and stays editable.
    clickSlot (channel1Slot + 1);
    EXPECT_EQ (selectedId(), 2);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 74);
    EXPECT_TRUE (attributeSelectors().typeBox.isEnabled());

    // R gives the whole factory map back.
    EXPECT_FALSE (press ('R'));
    clickSlot (channel1Slot);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 50);
    EXPECT_EQ ((juce::String) node (1)[Tags::type], "note");
}

TEST_F (UserWork, KeysWithModifiers)
{
    // consumed is what keyPressed must return. A null title means no dialog may appear; otherwise
    // exactly one of the given kind must.
    struct Case { const char* what; int key, modifiers; bool consumed; ShownDialog::Kind kind; const char* title; };

    const Case cases[] = {
        { "Ctrl+S saves",          'S', ctrl,        true,  ShownDialog::Kind::saveFile,     "Save Mapping" },
        { "Ctrl+O loads",          'O', ctrl,        true,  ShownDialog::Kind::openFile,     "Load Mapping" },
        { "S alone sends",         'S', 0,           false, ShownDialog::Kind::messageAsync, "Send Mapping" },
        { "Shift+S sends too",     'S', shift,       false, ShownDialog::Kind::messageAsync, "Send Mapping" },
        { "Alt+S is no key here",  'S', alt,         false, ShownDialog::Kind::message,      nullptr },
        { "Ctrl+U is no key here", 'U', ctrl,        false, ShownDialog::Kind::message,      nullptr },
        { "Alt+U is no key here",  'U', alt,         false, ShownDialog::Kind::message,      nullptr },
        { "Alt+F1",                juce::KeyPress::F1Key, alt, false, ShownDialog::Kind::message, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = dialogs.shown().size();

        // The answer is queued before the key: an acknowledgement for the send message, or a
        // cancelled chooser (nullopt) for save and load.
        if (c.kind == ShownDialog::Kind::messageAsync)   dialogs.acknowledge (c.title);
        else if (c.title != nullptr)                     dialogs.chooseFile (std::nullopt, c.title);

        // S alone and Shift+S are not reported as consumed, yet they still open the send message.
        EXPECT_EQ (pressWith (c.key, c.modifiers), c.consumed);

        if (c.title == nullptr)
        {
            EXPECT_EQ (dialogs.shown().size(), before);
            continue;
        }

        ASSERT_EQ (dialogs.shown().size(), before + 1);
        EXPECT_EQ (dialogs.shown().back().kind, c.kind);
    }

    // T and R with a modifier leave test mode and the user's edit alone.
    editUserMcp();
    // With a modifier, T does not enter test mode and R does not reset, so control 1 keeps the
    // edited value 53.
    EXPECT_FALSE (pressWith ('T', ctrl));
    EXPECT_FALSE (pressWith ('T', alt));
    EXPECT_FALSE (state().testMode);
    EXPECT_FALSE (pressWith ('R', ctrl));
    EXPECT_FALSE (pressWith ('R', alt));
    EXPECT_EQ ((int) node (1)[Tags::value], 53);
    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST_F (UserWork, UndoAndRedoOfEditsResetAndLoad)
{
    // A reference, so later reads see the tables as they are after each undo or redo.
    auto& tables = model->getWorkingTables();
    const auto value1 = [this] { return (int) node (1)[Tags::value]; };
    // No undo step exists before any edit.
    EXPECT_FALSE (model->canUndo()) << "switching modes is no change of a map";

    editUserMcp();                     // 50 -> 53
    EXPECT_FALSE (press ('R'));        // 53 -> 50
    EXPECT_EQ (value1(), 50);

    // The first undo reverses the reset and the selectors show the edited value again; the second
    // reverses the edit and empties the history.
    EXPECT_TRUE (pressWith ('Z', ctrl));
    EXPECT_EQ (value1(), 53);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 53) << "the selectors follow";
    EXPECT_TRUE (pressWith ('Z', ctrl));
    EXPECT_EQ (value1(), 50);
    EXPECT_FALSE (model->canUndo());
    // With nothing left to undo, Ctrl+Z is still consumed and changes nothing.
    EXPECT_TRUE (pressWith ('Z', ctrl)) << "nothing left to undo: the key is still the panel's";
    EXPECT_EQ (value1(), 50);

    // Ctrl+Y redoes the edit; Ctrl+Shift+Z then redoes the reset, after which nothing is left to
    // redo.
    EXPECT_TRUE (pressWith ('Y', ctrl));
    EXPECT_EQ (value1(), 53);
    EXPECT_TRUE (pressWith ('Z', ctrl | shift));
    EXPECT_EQ (value1(), 50) << "the reset again";
    EXPECT_FALSE (model->canRedo());

    // A load of another mode's map is undone with the mode it left.
    const auto file = write ("hui.vexa", mapFile ("usrdef-hui", "<control id=\"1\" value=\"76\"/>"));
    // Loading a User Define HUI file switches the mode and writes 76 into the first user HUI
    // function.
    dialogs.chooseFile (file, "Load Mapping");
    click (commandButtons().loadButton);
    ASSERT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefHui);
    EXPECT_EQ (tables.userHuiFunctions[0], 76);

    // One undo restores User Define MCP with the MCP protocol entry (id 1), puts the factory value
    // back into the HUI table and clears the file label.
    EXPECT_TRUE (pressWith ('Z', ctrl));
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefMcp);
    EXPECT_EQ (modelSelectors().protocolBox.getSelectedId(), 1);
    EXPECT_EQ (tables.userHuiFunctions[0], MappingRules::HuiBtnMappIndex0[0]);
    EXPECT_EQ (userWork().getFileLabel().getText(), "");

    // Redo brings back the HUI mode, its value and the file's name.
    EXPECT_TRUE (pressWith ('Y', ctrl));
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefHui);
    EXPECT_EQ (tables.userHuiFunctions[0], 76);
    EXPECT_EQ (userWork().getFileLabel().getText(), "File: hui.vexa");
}

//==============================================================================
TEST_F (UserWork, NothingUnsavedEndsWithoutAQuestion)
{
    // A panel with no edits lets the program end without asking.
    EXPECT_TRUE (userWork().okToQuit());

    // An edit followed by R returns to the factory map, so there is nothing to lose.
    editUserMcp();
    press ('R');
    EXPECT_TRUE (userWork().okToQuit()) << "back to the factory map: nothing to lose";

    // Two undos reverse the reset and then the edit, leaving the factory map again.
    pressWith ('Z', ctrl);
    pressWith ('Z', ctrl);
    EXPECT_TRUE (userWork().okToQuit()) << "the edit undone";

    // A loaded map is on disk already; so is a saved one.
    const auto file = write ("one.vexa", mapFile ("usrdef-mcp", "<control id=\"1\" type=\"cc\" chan=\"3\" value=\"20\"/>"));
    // A map just loaded from disk counts as saved.
    dialogs.chooseFile (file, "Load Mapping");
    click (commandButtons().loadButton);
    EXPECT_TRUE (userWork().okToQuit());

    // An edit followed by Ctrl+S saving it to "saved" leaves nothing unsaved.
    chooseIndex (attributeSelectors().functionBox, 30);
    dialogs.chooseFile (folder.file ("saved"), "Save Mapping");
    EXPECT_TRUE (pressWith ('S', ctrl));
    EXPECT_TRUE (userWork().okToQuit());

    // None of the steps above showed the question.
    EXPECT_EQ (numQuestions(), 0);
    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST_F (UserWork, UnsavedChangesAreAskedAbout)
{
    // The unsaved edit is in User Define MCP while Mackie is shown, so the question concerns a map
    // that is not on screen.
    editUserMcp();
    chooseMode (CtMode::mackie);

    // Cancel refuses the end and switches the panel to the map being asked about.
    answerQuestion (UnsavedChangesQuestion::cancel);
    EXPECT_FALSE (userWork().okToQuit());
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefMcp) << "the map in question is shown";

    // Each call to okToQuit asks again; discarding lets the program end.
    answerQuestion (UnsavedChangesQuestion::discard);
    EXPECT_TRUE (userWork().okToQuit());

    // Save runs Save File; a cancelled chooser keeps the program open.
    answerQuestion (UnsavedChangesQuestion::save);
    // A cancelled chooser (nullopt) means nothing was saved, so the program stays open.
    dialogs.chooseFile (std::nullopt, "Save Mapping");
    EXPECT_FALSE (userWork().okToQuit());

    // A save through the chooser writes the edited control 1 with value 53 and allows the end.
    answerQuestion (UnsavedChangesQuestion::save);
    dialogs.chooseFile (folder.file ("mine"), "Save Mapping");
    EXPECT_TRUE (userWork().okToQuit());
    EXPECT_TRUE (folder.file ("mine.vexa").loadFileAsString().contains ("<control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"53\""));
    // Four calls to okToQuit each showed exactly one question.
    EXPECT_EQ (numQuestions(), 4);
    EXPECT_TRUE (dialogs.allAnswersUsed());
}

TEST_F (UserWork, EachUnsavedUserMapIsAskedAboutInTurn)
{
    // Both user maps get unsaved edits: MCP channel 1 to 53, HUI channel 1 to 3.
    editUserMcp();
    chooseMode (CtMode::usrdefHui);
    clickSlot (channel1Slot);
    chooseIndex (attributeSelectors().functionBox, 3);

    juce::StringArray texts;
    // Records each question's text, then clicks Save or Discard.
    const auto keepText = [&] (UnsavedChangesQuestion::Answer answer)
    {
        dialogs.driveModal ([&texts, answer] (juce::Component& content)
        {
            auto& question = dynamic_cast<UnsavedChangesQuestion&> (content);
            texts.add (question.getText());
            (answer == UnsavedChangesQuestion::save ? question.getSaveButton() : question.getDiscardButton()).triggerClick();
        }, UnsavedChangesQuestion::title);
    };

    // The first question is saved through the chooser to mcp.vexa, the second is discarded; after
    // that the program may end.
    keepText (UnsavedChangesQuestion::save);
    dialogs.chooseFile (folder.file ("mcp.vexa"), "Save Mapping");
    keepText (UnsavedChangesQuestion::discard);
    EXPECT_TRUE (userWork().okToQuit());

    // Exactly two questions, MCP first, then HUI, and only the MCP map was written.
    ASSERT_EQ (texts.size(), 2);
    EXPECT_TRUE (texts[0].contains ("User Define (MCP)")) << texts[0];
    EXPECT_TRUE (texts[1].contains ("User Define (HUI)")) << texts[1];
    EXPECT_TRUE (folder.file ("mcp.vexa").loadFileAsString().contains ("mode=\"usrdef-mcp\""));
}

TEST_F (UserWork, TheQuestionAnswersFromTheKeyboard)
{
    // Each key is paired with the answer it must select in the question.
    const std::tuple<const char*, juce::KeyPress, int> keys[] = {
        { "Return saves", juce::KeyPress (juce::KeyPress::returnKey), UnsavedChangesQuestion::save },
        { "S saves",      juce::KeyPress ('s', {}, 's'),              UnsavedChangesQuestion::save },
        { "D discards",   juce::KeyPress ('d', {}, 'd'),              UnsavedChangesQuestion::discard },
    };

    for (const auto& [what, key, answer] : keys)
    {
        SCOPED_TRACE (what);
        // The question is built directly and run as a modal, apart from the panel.
        UnsavedChangesQuestion question ("User Define (MCP)", UnsavedChangesQuestion::beforeQuitting);
        // The driver presses the key on the modal's content, which must then end the modal with
        // the matching answer.
        dialogs.driveModal ([k = key] (juce::Component& content) { content.keyPressed (k); }, UnsavedChangesQuestion::title);

        tarvo::ModalDialogOptions options;
        options.title = UnsavedChangesQuestion::title;
        options.content = &question;
        // runModal returns the answer chosen by the key.
        EXPECT_EQ (tarvo::dialogs().runModal (options), answer);
    }
}

TEST_F (UserWork, AFileDoesNotReplaceAMapWithUnsavedChangesWithoutAsking)
{
    // The file sets control 1 of User Define MCP to 20.
    const auto file = write ("other.vexa", mapFile ("usrdef-mcp", "<control id=\"1\" type=\"cc\" chan=\"3\" value=\"20\"/>"));
    // Reads control 1 of the User Define MCP map from the model tree, whatever mode is shown.
    const auto valueOfControl1 = [this] { return (int) model->getModes().getChild (CtMode::usrdefMcp)
                                                            .getChildWithName (Tags::controls).getChild (0)[Tags::value]; };

    // Load File, the desktop's open and a second launch all come through here.
    struct Case { const char* what; std::optional<UnsavedChangesQuestion::Answer> answer; std::optional<juce::File> saveAs; int value; };
    const Case cases[] = {
        { "Cancel keeps the edit",                       UnsavedChangesQuestion::cancel,  std::nullopt,        53 },
        { "Save with the chooser cancelled keeps it",    UnsavedChangesQuestion::save,    juce::File(),        53 },
        { "Discard loads the file",                      UnsavedChangesQuestion::discard, std::nullopt,        20 },
        { "Save writes the edit, then the file loads",   UnsavedChangesQuestion::save,    folder.file ("kept"), 20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts with an unsaved edit to 53 and Mackie shown.
        editUserMcp();
        chooseMode (CtMode::mackie);

        // The answer, and any chooser result, are queued before the file is opened.
        answerQuestion (*c.answer);
        if (c.saveAs)
            dialogs.chooseFile (*c.saveAs == juce::File() ? std::nullopt : c.saveAs, "Save Mapping");

        // Each open asks exactly once; control 1 then holds the file's 20 only if the answer
        // allowed the load.
        const auto questionsBefore = numQuestions();
        userWork().openMappingFile (file);
        EXPECT_EQ (numQuestions(), questionsBefore + 1);
        EXPECT_EQ (valueOfControl1(), c.value);
        EXPECT_TRUE (dialogs.allAnswersUsed());

        // Save writes the edit to kept.vexa, adding the extension, before the file replaces it.
        if (c.saveAs && *c.saveAs != juce::File())
            EXPECT_TRUE (folder.file ("kept.vexa").loadFileAsString().contains ("value=\"53\""));

        // Resets and empties the history so the next case starts with no recorded step.
        press ('R');
        model->clearUndoHistory();
    }

    // Over a map with nothing unsaved, and over another mode's map, a file loads at once.
    const auto before = numQuestions();
    userWork().openMappingFile (file);
    EXPECT_EQ (valueOfControl1(), 20);
    editUserMcp();
    userWork().openMappingFile (write ("hui.vexa", mapFile ("usrdef-hui", "<control id=\"1\" value=\"3\"/>")));
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefHui);
    EXPECT_EQ (numQuestions(), before);
}

TEST_F (UserWork, TheFileLabelNamesTheFileOfTheMapShown)
{
    // The label names the loaded file, is empty for Mackie, and names the file again on return to
    // User Define MCP.
    const auto file = write ("mine.vexa", mapFile ("usrdef-mcp", "<control id=\"1\" value=\"20\"/>"));
    userWork().openMappingFile (file);
    EXPECT_EQ (userWork().getFileLabel().getText(), "File: mine.vexa");

    chooseMode (CtMode::mackie);
    EXPECT_EQ (userWork().getFileLabel().getText(), "") << "Mackie came from no file";

    chooseMode (CtMode::usrdefMcp);
    EXPECT_EQ (userWork().getFileLabel().getText(), "File: mine.vexa");
}

//==============================================================================
TEST_F (UserWork, ChoosersStartAtHomeThenWhereTheUserWent)
{
    // The first chooser starts in the program's home folder.
    const auto home = tarvo::ProgramFolders::current().home;

    // A chooser cancelled with nullopt still records the start location it was shown with.
    dialogs.chooseFile (std::nullopt, "Load Mapping");
    click (commandButtons().loadButton);
    EXPECT_EQ (dialogs.shown().back().startLocation, home) << "never the working directory";

    const auto file = write ("one.vexa", mapFile ("usrdef-mcp", "<control id=\"1\" value=\"20\"/>"));
    // A successful load records the file's folder as the last folder.
    dialogs.chooseFile (file, "Load Mapping");
    click (commandButtons().loadButton);
    EXPECT_EQ (model->getLastFolder(), folder.get());

    // Beside the current map's file; in the last folder for a map without one.
    dialogs.chooseFile (std::nullopt, "Save Mapping");
    // A save chooser for a map loaded from a file starts at that file.
    click (commandButtons().saveButton);
    EXPECT_EQ (dialogs.shown().back().startLocation, file);

    // Mackie has no file, so its save chooser starts in the last folder.
    chooseMode (CtMode::mackie);
    dialogs.chooseFile (std::nullopt, "Save Mapping");
    click (commandButtons().saveButton);
    EXPECT_EQ (dialogs.shown().back().startLocation, folder.get());
}

TEST_F (UserWork, SendDataUsesTheRememberedOutputWhenItIsThere)
{
    // An output remembered from an earlier run that is not plugged in now: nothing is sent.
    panel = nullptr;
    model.end();   // writes its settings: the output goes in after that
    {
        // A separate settings object remembers an output that no device provides.
        tarvo::Settings settings;
        settings.getUserSettings()->setValue ("midiOutput", "Unplugged");
        ASSERT_TRUE (settings.saveIfNeeded());
    }

    // The restarted model reads the saved settings; a new panel is built on it.
    auto* second = &model.restart();
    panel = std::make_unique<ContentComponent> (*second);   // onto the new model's maps
    panel->refreshFromModel();
    // The output is remembered but not current, since no such port exists.
    EXPECT_EQ (second->getRememberedOutput(), "Unplugged");
    EXPECT_EQ (second->getCurrentOutputDevice(), "");

    // Sending with only an unplugged output remembered shows a message starting "No device
    // selected".
    dialogs.acknowledge ("Send Mapping");
    click (commandButtons().sendButton);
    EXPECT_TRUE (dialogs.shown().back().text.startsWith ("No device selected\n")) << dialogs.shown().back().text;

    // The device's port, once remembered, is used.
    second->setCurrentOutputDevice (devicePort);
    second->setCurrentOutputDevice ({});
    EXPECT_EQ (second->getRememberedOutput(), devicePort);
    // Sending now reaches the device, and the remembered port becomes the current output again.
    const auto received = sendWithKey();
    EXPECT_EQ (hex (received.descriptorOf (1)), "09 90 32 7F 00 00");
    EXPECT_EQ (second->getCurrentOutputDevice(), devicePort);
}
