// Random sequences of edits, resets, undos and redos in the two user-defined modes. What
// the device receives afterwards must be exactly what it receives when the steps that
// remain (the ones not undone) are made directly on a factory map: undo and redo keep the
// mapping tree and the working tables together through every regeneration of the map.

#include "EditorPanelFixture.h"
#include "mapping/WorkingTables.h"

using namespace vexa::test;

namespace
{
    /** One step the user can undo: a choice in a selector of a control, or R. */
    struct Step
    {
        bool reset = false;
        int slot = 0;
        int box = 0;     // 0 type/value1, 1 channel/value2, 2 message number/function
        int index = 0;
    };

    juce::String stateText (const MappingModel& model)
    {
        return model.getModes().createXml()->toString (juce::XmlElement::TextFormat().singleLine());
    }
}

class UndoRedoSequence : public EditorPanel
{
public:
    MapComboBox& box (int which)
    {
        return which == 0 ? attributeSelectors().typeBox : which == 1 ? attributeSelectors().channelBox : attributeSelectors().functionBox;
    }

    /** Channel buttons, transport buttons and the fader's touch: selecting them pages nothing. */
    std::vector<int> slots() const
    {
        std::vector<int> result;
        for (int p = 0; p < SurfaceSlots::channelsPerLayer; ++p)
            result.push_back (channel1Slot + p);
        for (int s : SurfaceSlots::transport)
            result.push_back (s);
        result.push_back (touchSlot);
        return result;
    }

    /** Makes the step as a user would; false when the selector it names offers nothing. */
    bool make (const Step& step)
    {
        if (step.reset)
        {
            press ('R');
            return true;
        }

        clickSlot (step.slot);
        auto& target = box (step.box);

        if (! target.isEnabled() || step.index >= target.getNumItems())
            return false;

        chooseIndex (target, step.index);
        return true;
    }

    Step randomStep (juce::Random& random)
    {
        Step step;
        step.reset = random.nextInt (8) == 0;
        const auto candidates = slots();
        step.slot = candidates[(size_t) random.nextInt ((int) candidates.size())];
        step.box = random.nextInt (3);
        step.index = random.nextInt (128);
        return step;
    }

    /** Runs a random sequence; returns the steps that stand at its end, oldest first. */
    std::vector<Step> runSequence (juce::Random& random, int length)
    {
        std::vector<Step> done, undone;

        for (int i = 0; i < length; ++i)
        {
            const int what = random.nextInt (10);

            if (what < 6)
            {
                const auto step = randomStep (random);
                const auto before = stateText (*model);
                const auto tables = model->getWorkingTables();

                // A step that changes nothing is no step: the panel records none either.
                if (make (step) && (stateText (*model) != before || ! (model->getWorkingTables() == tables)))
                {
                    done.push_back (step);
                    undone.clear();
                }
            }
            else if (what < 8)
            {
                EXPECT_EQ (model->canUndo(), ! done.empty());
                panel->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::commandModifier, 0));

                if (! done.empty())
                {
                    undone.push_back (done.back());
                    done.pop_back();
                }
            }
            else
            {
                EXPECT_EQ (model->canRedo(), ! undone.empty());
                panel->keyPressed (juce::KeyPress ('Y', juce::ModifierKeys::commandModifier, 0));

                if (! undone.empty())
                {
                    done.push_back (undone.back());
                    undone.pop_back();
                }
            }
        }

        return done;
    }

    static void expectSameUpload (const SimulatedMappingDecoder::Upload& a, const SimulatedMappingDecoder::Upload& b)
    {
        EXPECT_EQ (hex (a.start.bytes), hex (b.start.bytes));
        ASSERT_EQ (a.descriptors.size(), b.descriptors.size());

        for (size_t i = 0; i < a.descriptors.size(); ++i)
            EXPECT_EQ (hex (a.descriptors[i]), hex (b.descriptors[i])) << "control " << i + 1;
    }
};

TEST_F (UndoRedoSequence, UploadEqualsTheSameMapEditedDirectly)
{
    connectDevice();

    for (const CtMode mode : { CtMode (CtMode::usrdefMcp), CtMode (CtMode::usrdefHui) })
    {
        for (const int seed : { 7, 1234 })
        {
            SCOPED_TRACE (mode.getSlug() + " seed " + juce::String (seed));
            chooseMode (mode);
            press ('R');
            model->clearUndoHistory();

            juce::Random random (seed);
            const auto remaining = runSequence (random, 80);

            // Both uploads of the map as the panel shows it after resynchronising.
            // (Regeneration gives a User Define HUI switch the pair of its function: a
            // pair chosen byte by byte that names no function does not survive it.)
            panel->refreshFromModel();
            const auto edited = sendWithKey();
            const auto editedTables = model->getWorkingTables();

            // The same map, made directly from the factory map.
            press ('R');
            model->clearUndoHistory();

            for (const auto& step : remaining)
                EXPECT_TRUE (make (step));

            panel->refreshFromModel();
            const auto direct = sendWithKey();
            expectSameUpload (edited, direct);
            EXPECT_TRUE (model->getWorkingTables() == editedTables);
            EXPECT_GT (remaining.size(), 0u) << "the sequence left something to compare";
        }
    }
}
