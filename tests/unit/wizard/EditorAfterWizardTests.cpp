// The editor after its "Firmware Upgrade" wizard was closed in the middle of a step:
// the maps, the working tables, the unsaved edit and its undo step are as they were.

#include "../editor/EditorPanelFixture.h"
#include "WizardFixture.h"

#include "mapping/WorkingTables.h"

using namespace vexa::test;

TEST_F (EditorPanel, ClosingTheWizardMidStepLeavesTheMapsAsTheyWere)
{
    const tarvo::ScopedTransferTiming timing { fastTransfer() };

    // An unsaved edit: channel button 1 of User Define MCP to note 53.
    chooseMode (CtMode::usrdefMcp);
    clickSlot (channel1Slot);
    chooseIndex (attributeSelectors().functionBox, 53);
    ASSERT_TRUE (model->hasUnsavedChanges());

    const auto documentText = [this] { return model->getModes().createXml()->toString (juce::XmlElement::TextFormat().singleLine()); };
    const auto document = documentText();
    const auto tables = model->getWorkingTables();
    const auto couldUndo = model->canUndo();

    // "Connect" finds the device and opens the chooser; the wizard is closed behind it and
    // then "OK" pressed in the chooser.
    bool closedMidStep = false;
    dialogs.answer (true, "Firmware Upgrader about to start")
           .driveModal ([&] (juce::Component& content)
           {
               auto& wizard = dynamic_cast<Wizard&> (content);
               dialogs.driveModal ([&] (juce::Component& chooser)
               {
                   pressCloseButton (wizard);
                   closedMidStep = wizard.isBusy() && wizard.isClosing();
                   dynamic_cast<tarvo::UpgradePortChooser&> (chooser).getConfirmButton().triggerClick();
               }, "Choose Your Tarvo Device");
               vexa::test::click (wizard.getStepButton (0));
           }, "Firmware Upgrade");
    EXPECT_FALSE (press ('U'));

    EXPECT_TRUE (closedMidStep);
    EXPECT_TRUE (dialogs.allAnswersUsed());
    for (const auto& shown : dialogs.shown())
        EXPECT_FALSE (shown.leftOpen) << "'" << shown.title << "' was left open";

    EXPECT_EQ (documentText(), document);
    EXPECT_TRUE (model->getWorkingTables() == tables);
    EXPECT_EQ (model->canUndo(), couldUndo);
    EXPECT_TRUE (model->hasUnsavedChanges());
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefMcp);
    EXPECT_EQ (selectedId(), 1);
}
