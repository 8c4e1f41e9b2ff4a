/*
 * Checks the three selectors built on a mapping model: each lists its entries as "n) name", takes
 * its selection and enabled state from the model when built without notifying listeners, and
 * answers with the model's state when nothing is selected. The mode selector's fourth entry stands
 * for both user-defined modes; which one it returns depends on the protocol the model last
 * remembered while in a user mode. A bare MapComboBox is also checked to start empty.
 */
#include <gtest/gtest.h>

#include "editor/selectors/Selectors.h"
#include "ModelSupport.h"

using vexa::test::itemTexts;

namespace
{
    // Counts every comboBoxChanged call from any box it listens to, so a test can prove that none
    // arrived.
    struct ChangeCounter : juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override   { ++changes; }
        int changes = 0;
    };
}

TEST (Selectors, ListTheirEntriesNumberedFromOne)
{
    vexa::test::FreshModel model;

    EXPECT_EQ (itemTexts (ProtocolSelector (*model)), juce::StringArray ({ "1) MCP", "2) HUI" }));
    EXPECT_EQ (itemTexts (ModeSelector (*model)), juce::StringArray ({ "1) Mackie", "2) Logic Pro", "3) Pro Tools", "4) User Define" }));
    EXPECT_EQ (itemTexts (ReferenceSelector (*model)),
               juce::StringArray ({ "1) MIDI Message", "2) Steinberg", "3) Samplitude Pro", "4) Ableton Live", "5) Reaper",
                                    "6) Studio One", "7) Reason", "8) Sonar", "9) Bitwig", "10) FL Studio",
                                    "11) Digital Performer", "12) Adobe Audition" }));

    ReferenceSelector refs (*model);
    // Item ids run one above item indices: index 11, the twelfth entry "12) Adobe Audition", has
    // id 12.
    EXPECT_EQ (refs.getItemId (11), 12);

    // A MapComboBox built without a model starts with no items, no values and a null caption.
    MapComboBox attributes;
    EXPECT_EQ (attributes.getNumItems(), 0);
    EXPECT_TRUE (attributes.getValues().isEmpty());
    EXPECT_EQ (attributes.caption, nullptr);
}

TEST (Selectors, StartFromTheModelsModeProtocolAndReference)
{
    // The first three fields set the model; the rest are the expected protocol index and enabled
    // state, mode index and reference enabled state. The expected reference index is the reference
    // value itself.
    struct Case { int mode, protocol, refs; int ptclIndex; bool ptclEnabled; int modeIndex; bool refsEnabled; };

    const Case cases[] = {
        { 0, 0,  1, 0, false, 0, true  },
        { 1, 0,  3, 0, false, 1, false },
        { 2, 1,  0, 1, false, 2, false },
        { 3, 0, 11, 0, true,  3, true  },
        { 4, 1,  5, 1, true,  3, false },   // User Define HUI shows the shared "User Define" entry
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + std::to_string (c.mode));
        // A fresh model per case, so no case inherits the previous case's mode or protocol.
        vexa::test::FreshModel model;
        // The model is set before the selectors are built, because they read it only on
        // construction.
        model->setCurrentMode (CtMode (c.mode));
        model->setProtocol (c.protocol);
        model->setCurrentReference (CtRefs (c.refs));

        ProtocolSelector ptcl (*model);
        ModeSelector mode (*model);
        ReferenceSelector refs (*model);

        // Across the table, the protocol selector is enabled only for modes 3 and 4, and the
        // reference selector only for modes 0 and 3.
        EXPECT_EQ (ptcl.getSelectedItemIndex(), c.ptclIndex);
        EXPECT_EQ (ptcl.isEnabled(), c.ptclEnabled);
        EXPECT_EQ (mode.getSelectedItemIndex(), c.modeIndex);
        // The reference selector's index equals the model's reference value, e.g. 11 gives index
        // 11.
        EXPECT_EQ (refs.getSelectedItemIndex(), c.refs);
        EXPECT_EQ (refs.isEnabled(), c.refsEnabled);
    }
}

TEST (Selectors, BuildingThemSendsNoChangeNotification)
{
    vexa::test::FreshModel model;
    model->setCurrentMode (CtMode (CtMode::usrdefHui));
    model->setProtocol (1);
    model->setCurrentReference (CtRefs (CtRefs::reaper));

    // A selection made with a notification arrives asynchronously, after a listener
    // has had the time to register; none may arrive.
    ProtocolSelector ptcl (*model);
    ModeSelector mode (*model);
    ReferenceSelector refs (*model);
    ChangeCounter counter;

    // The casts give the initializer list a single element type, juce::ComboBox*.
    for (juce::ComboBox* box : { (juce::ComboBox*) &ptcl, (juce::ComboBox*) &mode, (juce::ComboBox*) &refs })
        box->addListener (&counter);

    // Gives any asynchronous change notification queued during construction the chance to arrive;
    // the count must stay at zero.
    vexa::test::runMessageLoop (50);
    EXPECT_EQ (counter.changes, 0);

    // The counter is declared after the boxes and so is destroyed before them; it is detached
    // first so no box keeps a pointer to it.
    for (juce::ComboBox* box : { (juce::ComboBox*) &ptcl, (juce::ComboBox*) &mode, (juce::ComboBox*) &refs })
        box->removeListener (&counter);
}

TEST (Selectors, UserDefineEntryMeansTheModeOfTheLastUserProtocol)
{
    vexa::test::FreshModel model;
    ModeSelector mode (*model);

    // Indices 0 to 2 are fixed modes and map directly, whatever the model's protocol.
    const std::pair<int, int> fixed[] = { { 0, CtMode::mackie }, { 1, CtMode::logic }, { 2, CtMode::proTools } };
    for (auto [index, expected] : fixed)
    {
        mode.setSelectedItemIndex (index, juce::dontSendNotification);
        EXPECT_EQ ((int) mode.getSelectedMode(), expected);
    }

    mode.setSelectedItemIndex (3, juce::dontSendNotification);
    // On a fresh model, index 3 resolves to User Define MCP.
    EXPECT_EQ ((int) mode.getSelectedMode(), CtMode::usrdefMcp) << "right after start the user protocol is MCP";

    // Choosing HUI in a fixed mode is not remembered; choosing it in a user mode is.
    model->setProtocol (1);
    // While the model is in a fixed mode, setting protocol 1 leaves the answer at User Define MCP.
    EXPECT_EQ ((int) mode.getSelectedMode(), CtMode::usrdefMcp);
    model->setCurrentMode (CtMode (CtMode::usrdefMcp));
    model->setProtocol (1);
    // Once the model is in a user mode, protocol 1 makes the same entry resolve to User Define
    // HUI, and protocol 0 turns it back to MCP.
    EXPECT_EQ ((int) mode.getSelectedMode(), CtMode::usrdefHui);
    model->setProtocol (0);
    EXPECT_EQ ((int) mode.getSelectedMode(), CtMode::usrdefMcp);

    // A protocol memory that names neither protocol stays on a user-defined mode.
    for (int stray : { 2, -1, 99 })
    {
        model->setProtocol (stray);   // in User Define MCP: remembered as it is
        // Only protocol 1 selects the HUI variant: 2, -1 and 99, like 0, all resolve to User
        // Define MCP.
        EXPECT_EQ ((int) mode.getSelectedMode(), CtMode::usrdefMcp) << stray;
    }
}

TEST (Selectors, ReferenceAndProtocolFollowTheChosenEntry)
{
    vexa::test::FreshModel model;
    ReferenceSelector refs (*model);
    ProtocolSelector ptcl (*model);

    refs.setSelectedId (10, juce::dontSendNotification);   // "10) FL Studio"
    // Reference values are ids minus one: id 10 ("10) FL Studio") gives reference 9.
    EXPECT_EQ ((int) refs.getSelection(), 9);
    ptcl.setSelectedItemIndex (1, juce::dontSendNotification);
    // The protocol is the selected index: index 1 ("2) HUI") gives protocol 1.
    EXPECT_EQ (ptcl.getSelectedPtcl(), 1);
}

TEST (Selectors, WithoutASelectionTheyAnswerWithTheModelsState)
{
    vexa::test::FreshModel model;
    model->setCurrentMode (CtMode (CtMode::usrdefHui));
    model->setProtocol (1);
    model->setCurrentReference (CtRefs (CtRefs::sonar));

    ModeSelector mode (*model);
    ReferenceSelector refs (*model);
    ProtocolSelector ptcl (*model);

    for (juce::ComboBox* box : { (juce::ComboBox*) &mode, (juce::ComboBox*) &refs, (juce::ComboBox*) &ptcl })
    {
        // Id 0 clears the selection. The assert stops the test if clearing failed, since the
        // fallback checks below would then mean nothing.
        box->setSelectedId (0, juce::dontSendNotification);
        ASSERT_EQ (box->getSelectedItemIndex(), -1);
    }

    // With nothing selected, each selector returns the mode, reference and protocol set on the
    // model before the selectors were built.
    EXPECT_EQ ((int) mode.getSelectedMode(), CtMode::usrdefHui);
    EXPECT_EQ ((int) refs.getSelection(), CtRefs::sonar);
    EXPECT_EQ (ptcl.getSelectedPtcl(), 1);
}
