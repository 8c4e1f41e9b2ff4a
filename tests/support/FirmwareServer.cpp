#include "FirmwareServer.h"

namespace vexa::test
{

FirmwareServer::FirmwareServer (const juce::File& rootFolder)
{
    const auto script = juce::File (VEXA_TESTS_SOURCE_DIR).getChildFile ("support/firmware_server.py");

    if (! process.start (juce::StringArray { VEXA_TEST_PYTHON, script.getFullPathName(), "--root", rootFolder.getFullPathName() },
                         juce::ChildProcess::wantStdOut))
        return;

    // The script announces its port on the first line.
    juce::String line;
    char c = 0;
    while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += c;

    if (line.startsWith ("PORT "))
        port = line.fromFirstOccurrenceOf (" ", false, false).getIntValue();
}

FirmwareServer::~FirmwareServer()
{
    process.kill();
    process.waitForProcessToFinish (2000); // reaps it
}

juce::String FirmwareServer::baseAddress (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + "/" + path;
}

juce::URL FirmwareServer::url (const juce::String& path) const
{
    return juce::URL (baseAddress() + path);
}

int FirmwareServer::requestCount (const juce::String& path) const
{
    return url ("__count/" + path).readEntireTextStream().getIntValue();
}

juce::String FirmwareServer::refusingAddress()
{
    // A port the system just handed out and that nobody listens on any more.
    juce::StreamingSocket socket;
    socket.createListener (0, "127.0.0.1");
    const auto port = socket.getBoundPort();
    socket.close();
    return "http://127.0.0.1:" + juce::String (port) + "/";
}

} // namespace vexa::test
