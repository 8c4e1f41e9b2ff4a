#pragma once

#include "HttpConnection.h"

#include <map>

namespace vexa::test
{

/** How many requests the firmware server saw for each path, as the client asked for it
    (misbehaviour prefixes included). Shared by the server's threads. */
class RequestCounts
{
public:
    void count (const juce::String& path);
    int of (const juce::String& path) const;

    /** The form paths are counted in: their non-empty segments, each after a slash. */
    static juce::String keyOf (const juce::String& path);

private:
    mutable std::mutex lock;
    std::map<juce::String, int> counts;
};

/** What an answer needs besides the request: the folder served, the server's port (for
    redirections when the client named no host) and the counts. */
struct FirmwareServerFolder
{
    juce::File root;
    int port = 0;
    RequestCounts& counts;
};

/** Answers one request as FirmwareServer.h describes. True when the connection stays open
    for the client's next request. */
bool answerFirmwareRequest (HttpConnection& connection, const HttpRequest& request, const FirmwareServerFolder& folder);

/** The answer to a request that is no HTTP request. */
void answerMalformedRequest (HttpConnection& connection);

} // namespace vexa::test
