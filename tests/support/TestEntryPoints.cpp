/*
 * Makes an entry point refuse to run unless an environment entry names an absolute folder. It then
 * creates that folder and points every program folder under it.
 */
#include "TestEntryPoints.h"

#include <tarvo_core/tarvo_core.h>

#include <cstdlib>
#include <iostream>

namespace vexa::test
{

bool useTheFoldersTheTestNamed()
{
    const char* named = std::getenv (testFoldersVariable);

    if (named == nullptr || ! juce::File::isAbsolutePath (named))
    {
        std::cerr << "This is a test entry point: " << testFoldersVariable
                  << " must name an absolute folder for the program's home, settings and runtime folders.\n";
        return false;
    }

    const juce::File root (named);

    // JUCE's createDirectory also succeeds when the folder already exists, so a named folder can
    // be reused.
    if (! root.createDirectory())
    {
        std::cerr << "Cannot make the test's folder " << named << "\n";
        return false;
    }

    tarvo::ProgramFolders::setOverride (tarvo::ProgramFolders::under (root));
    return true;
}

} // namespace vexa::test
