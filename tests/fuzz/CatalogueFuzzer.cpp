// The firmware catalogue comes over the network. Whatever the server sends goes through
// the fetch's parse and filter (Product::readAvailableFirmwares, the part of
// fetchAvailableFirmwares after the download) and, when entries remain, into the
// "Firmware Version" chooser that the wizard builds from them.
//
// The first byte picks the product asked for; the rest is the server's answer. Checked
// besides the sanitizers: the result is one of the fetch's messages, a success leaves
// only the product's entries, and the chooser offers exactly those, with download
// addresses on the firmware server.

#include "FuzzSupport.h"

namespace
{
    const int productIds[] = { 179, 94, 130, 26, 2052, 0, -1 };
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vexa::fuzz::initialiseFramework();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    using vexa::fuzz::expect;

    vexa::fuzz::Input input (data, size);
    const auto productId = productIds[input.byte() % std::size (productIds)];
    const auto [body, bodySize] = input.rest();

    // The wizard resets its tree to an empty "firmwares" tree before each fetch.
    juce::ValueTree firmwares ("firmwares");
    const auto result = tarvo::Product::readAvailableFirmwares (productId, juce::MemoryBlock (body, bodySize), firmwares);

    if (result.failed())
    {
        const auto& message = result.getErrorMessage();
        expect (message == "Error connecting to server"
                    || message == "No firmware matches in the server, please try again manually!",
                "the fetch failed with a message of its own");

        if (message == "Error connecting to server")
            expect (firmwares.getType() == juce::Identifier ("firmwares") && firmwares.getNumChildren() == 0,
                    "a catalogue that was not read changed the tree");
        else
            expect (firmwares.getNumChildren() == 0, "no match left entries in the tree");
    }
    else
    {
        expect (firmwares.getNumChildren() > 0, "a success without entries");

        for (const auto& entry : firmwares)
            expect (entry.getProperty ("pid").toString().getIntValue() == productId, "an entry of another product was kept");
    }

    // The wizard builds the chooser only from a tree with entries.
    if (firmwares.getNumChildren() == 0)
        return 0;

    tarvo::FirmwareSelectComponent chooser (firmwares);
    expect (chooser.getComboBox().getNumItems() == firmwares.getNumChildren(), "the chooser lists another number of versions");

    const auto base = tarvo::FirmwareServerAddress::get();

    for (int index : { 0, firmwares.getNumChildren() - 1 })
    {
        chooser.getComboBox().setSelectedItemIndex (index, juce::dontSendNotification);
        const auto address = chooser.getDownloadUrl().toString (false);
        expect (address.startsWith (base), "a download address off the firmware server");
    }

    chooser.getComboBox().setSelectedId (0, juce::dontSendNotification);
    expect (chooser.getDownloadUrl().isEmpty(), "no selection gave a download address");

    return 0;
}
