// MIDI port names come from whatever devices and drivers are plugged in, and firmware
// file names from whatever the user picks. One name from the input goes through every
// rule that reads names: product recognition (pidFromDeviceName, in both catalogues),
// the port-name tests in all their modes, the upgrade-port test in and out of test
// mode, the display-name conversion, the main version digit, and the firmware file-name
// check for a product id from the input.
//
// Checked besides the sanitizers: the relations between the rules that the upgrader's
// steps rely on.

#include "FuzzSupport.h"

#include <tarvo_firmware/tarvo_firmware.h>

namespace
{
    const int productIds[] = { 179, 26, 81, 94, 110, 126, 130, 186, 2052, 2000, -1 };

    /** The upgrader's flags with test and auto mode as given, the rest as the program starts. */
    tarvo::UpgraderFlags flagsInModes (bool test, bool automatic)
    {
        tarvo::UpgraderFlags flags;
        flags.factoryTestMode = test;
        flags.autoMode = automatic;
        return flags;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vexa::fuzz::initialiseFramework();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    using vexa::fuzz::expect;
    using tarvo::DeviceHelpers;

    vexa::fuzz::Input input (data, size);
    const auto selector = input.byte();
    const auto productId = (selector & 0x80) != 0 ? input.intInRange (-5, 2100)
                                                  : productIds[selector % std::size (productIds)];
    const auto [nameBytes, nameSize] = input.rest();

    // Names reach the program as C strings: they end at the first zero byte.
    const auto length = (size_t) (std::find (nameBytes, nameBytes + nameSize, 0) - nameBytes);
    const auto name = vexa::fuzz::textFromBytes (nameBytes, length);

    for (const bool targetDeviceCatalogue : { false, true })
    {
        const auto product = tarvo::Product::pidFromDeviceName (name, targetDeviceCatalogue);
        (void) tarvo::Product::getName (product, targetDeviceCatalogue);
    }

    const bool isUpgradePort = tarvo::FirmwareUpgradeComponent::isUpgradeModePort (name);
    const bool strict = DeviceHelpers::validDeviceName (name, true, false);
    const bool permissive = DeviceHelpers::validDeviceName (name, true, true);

    expect (! strict || permissive, "a name the strict test takes is refused by the permissive one");
    expect (! (strict && isUpgradePort), "the strict test takes an upgrade-mode port");
    expect (permissive == ! name.containsIgnoreCase ("Microsoft"), "the permissive test is not the Microsoft test");

    for (const bool test : { false, true })
        for (const bool automatic : { false, true })
        {
            const auto acceptMidiPorts = flagsInModes (test, automatic).acceptsMidiPortForUpgrade();
            const bool passes = DeviceHelpers::validDeviceName (name, false, true, acceptMidiPorts);
            expect (passes == tarvo::qualifiesAsUpgradePort (name, acceptMidiPorts), "the upgrade-port modes disagree");
            expect (! isUpgradePort || passes, "an upgrade-mode port fails the upgrade-port test");

            if (! test || automatic)
                expect (passes == isUpgradePort, "outside test mode the upgrade-port test takes another port");
        }

    const auto display = DeviceHelpers::displayNameOfPort (name);
    expect (display == (isUpgradePort ? juce::String ("Tarvo firmware upgrade manager") : name), "a wrong display name");

    const auto digit = tarvo::bootLoaderMainVersionOf (name);
    expect (digit >= 0 && digit <= 9, "a main version outside 0..9");

    // The wizard checks a file's name without extension, lower-cased and trimmed.
    const auto fileName = juce::File::createLegalFileName (name);
    const auto checked = juce::File ("/firmware").getChildFile (fileName).getFileNameWithoutExtension().toLowerCase().trim();
    const bool accepted = tarvo::FirmwareUpgradeComponent::isFirmwareFileNameFor (checked, productId);

    if (productId == 2000 || productId < 0)
        expect (accepted, "a product without a row refused a file name");

    return 0;
}
