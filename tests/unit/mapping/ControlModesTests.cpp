// Every row of the mode table, walked through the places that read it: the vocabulary,
// the mode selector, a new map, and the start message of an upload as the simulated
// device decodes it. A new row is covered here without a new test.
#include <gtest/gtest.h>

#include "mapping/ControllerMap.h"
#include "SimulatedMappingDecoder.h"
#include "upload/UploadMessages.h"

namespace
{
    /** The start message of an upload of the mode, as the simulated device takes it in. */
    vexa::sim::SimulatedMappingDecoder::StartMessage decodedStartOf (int mode, juce::StringArray& errors)
    {
        vexa::sim::SimulatedMappingDecoder decoder;
        decoder.receive (tarvo::makeWakeMessage());
        decoder.receive (Messages::makeStart (tarvo::Product::dorrenZuza, mode));
        errors = decoder.protocolErrors();
        return decoder.lastUpload().start;
    }
}

TEST (ControlModes, EveryRowReadsBackThroughVocabularySelectorMapAndStartMessage)
{
    for (const auto& row : ControlModes::rows)
    {
        SCOPED_TRACE (row.slug);
        const CtMode mode (row.id);

        EXPECT_EQ (CtMode (juce::String (row.slug)).getType(), row.id) << "slug must read back";
        EXPECT_EQ (mode.getSlug(), row.slug);
        EXPECT_EQ (mode.getName(), row.name);
        EXPECT_EQ (mode.getProtocol(), (int) row.protocol);
        EXPECT_EQ (mode.isUserDefined(), row.userDefined);

        // The selector entry leads back to this mode while its protocol is the remembered one.
        EXPECT_EQ (mode.getIndex(), row.selectorPosition);
        const auto* selected = ControlModes::atSelectorPosition (row.selectorPosition, row.protocol);
        ASSERT_NE (selected, nullptr);
        EXPECT_EQ (selected->id, row.id);

        const CtMap map (mode);
        EXPECT_EQ (map.getState()[Tags::mode].toString(), row.slug);
        EXPECT_EQ ((int) map.getState()[Tags::ptcl], (int) row.protocol);
        EXPECT_EQ (map.getState().getChildWithName (Tags::controls).getNumChildren(), CtMap::numControls);

        juce::StringArray errors;
        const auto start = decodedStartOf (row.id, errors);
        EXPECT_EQ (errors.joinIntoString ("\n"), "") << "the device must accept every mode's start message";
        EXPECT_EQ (start.modeByte, row.startByte);
        EXPECT_EQ (start.protocol, (int) row.protocol);
        EXPECT_EQ (start.productId, tarvo::Product::dorrenZuza);
    }
}

TEST (ControlModes, ModesThatShareAnEntryOrAStartByteDifferInProtocol)
{
    // The selector and the device tell such modes apart by protocol alone; slugs name a
    // mode in files, so no two may be equal.
    for (int a = 0; a < ControlModes::count; ++a)
    {
        for (int b = a + 1; b < ControlModes::count; ++b)
        {
            const auto& first = ControlModes::rows[a];
            const auto& second = ControlModes::rows[b];
            SCOPED_TRACE (juce::String (first.slug) + " / " + second.slug);

            EXPECT_NE (juce::String (first.slug), juce::String (second.slug));

            if (first.selectorPosition == second.selectorPosition)
                EXPECT_NE (first.protocol, second.protocol);

            if (first.startByte == second.startByte)
                EXPECT_NE (first.protocol, second.protocol);
        }
    }

    // Every selector entry leads somewhere, and the protocol selector has a user-defined
    // mode to switch to for each protocol.
    for (int position = 0; position < ControlModes::numSelectorPositions(); ++position)
        EXPECT_NE (ControlModes::atSelectorPosition (position, ControlModes::mcp), nullptr) << position;

    for (const int protocol : { ControlModes::mcp, ControlModes::hui })
    {
        const auto mode = CtMode::userDefinedFor (protocol);
        EXPECT_TRUE (mode.isUserDefined()) << protocol;
        EXPECT_EQ (mode.getProtocol(), protocol);
    }
}

TEST (ControlModes, LookupsOutsideTheTable)
{
    const struct { int position, protocol, expectedId; } entries[] = {
        { 3, ControlModes::mcp, CtMode::usrdefMcp },
        { 3, ControlModes::hui, CtMode::usrdefHui },
        { 3, 7,                 CtMode::usrdefMcp },   // a protocol no mode of the entry has: the first of them
        { 2, ControlModes::mcp, CtMode::proTools },    // a lone mode answers whatever the protocol
    };

    for (const auto& e : entries)
        EXPECT_EQ (ControlModes::atSelectorPosition (e.position, e.protocol)->id, e.expectedId) << e.position << "/" << e.protocol;

    EXPECT_EQ (ControlModes::atSelectorPosition (ControlModes::numSelectorPositions(), 0), nullptr);
    EXPECT_EQ (ControlModes::atSelectorPosition (-1, 0), nullptr);

    EXPECT_EQ (CtMode::userDefinedFor (2).getSlug(), "") << "no user-defined mode has protocol 2";
    EXPECT_EQ (CtMode (ControlModes::count).getIndex(), -1);
    EXPECT_EQ (CtMode (ControlModes::count).getProtocol(), 0);
    EXPECT_FALSE (CtMode (-1).isUserDefined());
    EXPECT_EQ (CtMode (-1).getStartByte(), 0);
}

TEST (ControlModes, TheDeviceRefusesAModeByteOrProtocolItDoesNotKnow)
{
    const struct { juce::uint8 flags, modeByte; const char* error; } cases[] = {
        { 0x00, 0x05, "mode byte 5 is none of 1 to 4" },
        { 0x00, 0x00, "mode byte 0 is none of 1 to 4" },
        { 0x01, 0x01, "Mackie mode with the HUI protocol" },
        { 0x41, 0x02, "Logic Pro mode with the HUI protocol" },
        { 0x00, 0x03, "Pro Tools mode with the MCP protocol" },
    };

    for (const auto& c : cases)
    {
        const juce::uint8 bytes[] = { 0xf0, 0x1d, 0x03, 0x01, 0x33, c.flags, c.modeByte, 0x7f, 0xf7 };
        vexa::sim::SimulatedMappingDecoder decoder;
        decoder.receive (tarvo::makeWakeMessage());
        decoder.receive (juce::MidiMessage (bytes, (int) sizeof (bytes)));

        const auto errors = decoder.protocolErrors();
        ASSERT_EQ (errors.size(), 1) << c.error;
        EXPECT_TRUE (errors[0].endsWith (c.error)) << errors[0];
    }

    // Both user-defined modes share byte 4: either protocol is fine.
    for (const juce::uint8 flags : { 0x00, 0x01 })
    {
        const juce::uint8 bytes[] = { 0xf0, 0x1d, 0x03, 0x01, 0x33, flags, 0x04, 0x7f, 0xf7 };
        vexa::sim::SimulatedMappingDecoder decoder;
        decoder.receive (tarvo::makeWakeMessage());
        decoder.receive (juce::MidiMessage (bytes, (int) sizeof (bytes)));
        EXPECT_TRUE (decoder.protocolErrors().isEmpty()) << (int) flags;
    }
}
