// The tests' firmware server as a program of its own, for trying the upgrade wizard by
// hand against a folder of firmware files:
//
//     vexa_firmware_server --root my-firmware/ [--port 8765]
//
// It prints "PORT <n>" once it listens and serves until it is ended (Ctrl+C). The paths
// that make it misbehave are those of tests/support/FirmwareServer.h.
#include "FirmwareServer.h"

#include <iostream>

int main (int argc, char** argv)
{
    juce::File root;
    int port = 0;

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const auto option = juce::String::fromUTF8 (argv[i]);
        const auto value = juce::String::fromUTF8 (argv[i + 1]);

        if (option == "--root")
            root = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (option == "--port")
            port = value.getIntValue();
    }

    if (root == juce::File() || ! root.isDirectory())
    {
        std::cerr << "usage: vexa_firmware_server --root FOLDER [--port N]\n";
        return 2;
    }

    vexa::test::FirmwareServer server (root, port);

    if (! server.isRunning())
    {
        std::cerr << "cannot listen on 127.0.0.1" << (port > 0 ? ":" + std::to_string (port) : std::string()) << "\n";
        return 1;
    }

    std::cout << "PORT " << server.getPort() << std::endl;
    std::cerr << "Serving " << root.getFullPathName() << " at " << server.baseAddress() << " until ended (Ctrl+C)" << std::endl;

    for (;;)
        juce::Thread::sleep (60 * 60 * 1000);
}
