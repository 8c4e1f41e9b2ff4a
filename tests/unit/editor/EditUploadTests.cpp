#include <gtest/gtest.h>

#include "editor/surface/MixerSection.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "SimulatedDevice.h"
#include "SimulatedMappingDecoder.h"
#include "upload/MappingStream.h"

// Edits made through the surface's controls, then the resynchronisation the editor does
// after every change (which regenerates the current map), then an upload: what the
// simulated device decodes must carry the edits. Expected descriptors are written by
// hand from the device's upload format.

namespace
{
    using Upload = vexa::test::SimulatedMappingDecoder::Upload;

    class EditUpload : public ::testing::Test
    {
    protected:
        EditUpload()
        {
            decoder.attachTo (device);
            model->setCurrentOutputDevice ("DorrenZuza");
        }

        ~EditUpload() override
        {
            vexa::test::SimulatedMappingDecoder::detachFrom (device);
        }

        /** The mode switch as the editor makes it: model first, then the surface. */
        void useMode (int mode)
        {
            model->setCurrentMode (CtMode (mode));
            surface->setButtonTypes();
        }

        MappableButton& slot (int s)   { return *surface->getControl (s); }

        /** The upload's stream without its pauses, as the device decodes it. */
        Upload upload()
        {
            const int before = decoder.getNumCompletedUploads();
            {
                auto output = ports.openOutput (juce::String ("DorrenZuza"));
                EXPECT_NE (output, nullptr);
                if (output != nullptr)
                    MappingStream::write (*output, model->getWorkingTables(), model->getCurrentMap(), {});
            }
            EXPECT_EQ (decoder.protocolErrors().joinIntoString ("\n"), "");
            EXPECT_EQ (decoder.getNumCompletedUploads(), before + 1);
            return decoder.lastUpload();
        }

        static std::string hex (const vexa::test::SimulatedMappingDecoder::Descriptor& d)
        {
            return vexa::test::hexBytes (d).toStdString();
        }

        vexa::test::FreshModel model;
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend useVirtualPorts { ports };
        vexa::test::SimulatedDevice device { ports };
        vexa::test::SimulatedMappingDecoder decoder;
        SurfacePage page;   // the page the surface shows, before the surface
        std::unique_ptr<MixerSection> surface = std::make_unique<MixerSection> (*model, page);
    };
}

TEST_F (EditUpload, MessageEditsOfTheMackieProtocolModesSurviveResynchronisation)
{
    struct Case { int mode; const char* button; const char* knob; const char* neighbour; };

    const Case cases[] = {
        { CtMode::mackie,    "0B B2 14 7F 00 00", "0B B4 11 40 00 00", "09 90 4D 7F 00 00" },
        { CtMode::logic,     "0B B2 14 7F 00 00", "0B B4 11 40 00 00", "09 90 4E 7F 00 00" },
        { CtMode::usrdefMcp, "0B B2 14 7F 00 00", "0B B4 11 40 00 00", "09 90 4D 7F 00 00" },
        // Pro Tools' mapping is fixed: the edits reach only the document and are gone at
        // the next resynchronisation ("Clear", "Pan.2"; the neighbour is "Cut").
        { CtMode::proTools,  "0B B0 0F 1A 2F 43", "0B B0 41 40 00 00", "0B B0 0F 1A 2F 41" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (CtMode (c.mode).getSlug().toStdString());
        useMode (c.mode);

        auto& channelButton5 = slot (SurfaceSlots::firstChannel + 4);   // id 5
        channelButton5.setMsgType (11);
        channelButton5.setChan (3);
        channelButton5.setVal (20);
        slot (SurfaceSlots::firstKnob + 1).setChan (5);   // knob 78, controller 17

        surface->setButtonTypes();
        const auto received = upload();
        EXPECT_EQ (hex (received.descriptorOf (5)), c.button);
        EXPECT_EQ (hex (received.descriptorOf (78)), c.knob);
        EXPECT_EQ (hex (received.descriptorOf (6)), c.neighbour) << "a neighbour stays as it was";
    }
}

TEST_F (EditUpload, HuiFunctionEditsOfUserDefineHuiSurviveResynchronisation)
{
    useMode (CtMode::usrdefHui);
    const CtMode hui (CtMode::usrdefHui);

    // A button picks "Flip" (12, 67), as the function selector writes it.
    auto& channelButton1 = slot (SurfaceSlots::firstChannel);
    channelButton1.setV1 (hui, CtKind (CtKind::button), 12);
    channelButton1.setV2 (hui, CtKind (CtKind::button), 67);
    channelButton1.setVal (76);

    // The fader picks "Pan.4" (64, 3).
    auto& fader = slot (SurfaceSlots::fader);
    fader.setV1 (hui, CtKind (CtKind::fader), 64);
    fader.setV2 (hui, CtKind (CtKind::fader), 3);
    fader.setVal (12);

    // A knob picks "Pan.6".
    auto& knob1 = slot (SurfaceSlots::firstKnob);
    knob1.setV2 (hui, CtKind (CtKind::knob), 5);
    knob1.setVal (5);

    surface->setButtonTypes();
    EXPECT_EQ (channelButton1.getButtonText(), "Flip");
    EXPECT_EQ (surface->getCaption (0)->getText(), "Pan.6");

    const auto received = upload();
    EXPECT_EQ (hex (received.descriptorOf (1)), "0B B0 0F 0C 2F 43");
    EXPECT_EQ (hex (received.descriptorOf (87)), "0B B0 43 40 00 00");
    EXPECT_EQ (hex (received.descriptorOf (77)), "0B B0 45 40 00 00");
    EXPECT_EQ (hex (received.descriptorOf (2)), "0B B0 0F 09 2F 40") << "a neighbour keeps \"Mix\"";
}

TEST_F (EditUpload, ZoomedJogHalfEditReachesBothHuiModes)
{
    page.zoomDirection = 1;
    useMode (CtMode::usrdefHui);
    auto& leftHalf = slot (SurfaceSlots::leftJog);
    ASSERT_EQ (leftHalf.getControlId(), 68);

    const CtMode hui (CtMode::usrdefHui);
    leftHalf.setV1 (hui, CtKind (CtKind::jogWheel), 12);
    leftHalf.setV2 (hui, CtKind (CtKind::jogWheel), 67);
    leftHalf.setVal (76);
    surface->setButtonTypes();
    EXPECT_EQ (leftHalf.getButtonText(), "Flip");
    EXPECT_EQ (hex (upload().descriptorOf (68)), "0B B0 0F 0C 2F 43");

    // Pro Tools keeps the factory pair in its map, but the device gets the edited one.
    useMode (CtMode::proTools);
    EXPECT_EQ (slot (SurfaceSlots::leftJog).getButtonText(), "Up");
    EXPECT_EQ (hex (upload().descriptorOf (68)), "0B B0 0F 0C 2F 43");
}

TEST_F (EditUpload, TheModelsOwnUploadCarriesAnEdit)
{
    useMode (CtMode::usrdefMcp);
    slot (SurfaceSlots::transport[4]).setChan (9);   // id 45, note 16
    surface->setButtonTypes();

    const auto result = model->sendCurrentMap();
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (decoder.protocolErrors().joinIntoString ("\n"), "");
    EXPECT_EQ (hex (decoder.lastUpload().descriptorOf (45)), "09 98 10 7F 00 00");
}
