#pragma once

// Mapping files are passed around between users and the firmware catalogue comes over the
// network: neither is trusted. These are the documents that try the readers hardest; the
// tests check what the program makes of each and the benchmarks how long it takes.

#include <tarvo_core/tarvo_core.h>

#include <functional>
#include <vector>

namespace vexa::test
{
    struct HostileMappingFile
    {
        const char* name;
        /** `secret` is a file beside the document that no reading may open; the documents
            that point at it have its path written into them. */
        std::function<juce::MemoryBlock (const juce::File& secret)> content;
        bool loads;   // a plain document that merely looks odd loads; everything else is refused
    };

    /** Documents written as mapping files. */
    std::vector<HostileMappingFile> hostileMappingFiles();

    struct HostileCatalogue
    {
        const char* name;
        std::function<juce::MemoryBlock()> content;
        int entriesKept;   // for the Dorren Zave (product 179); -1: refused
    };

    /** Firmware catalogues as the server might send them. */
    std::vector<HostileCatalogue> hostileCatalogues();
}
