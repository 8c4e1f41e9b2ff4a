// Where the tests find the tree and the build. The folders are compiled into this one
// file alone, so that the rest of the tests compile the same in every clone and a clone
// elsewhere finds them in the compiler cache.
#include "TestSupport.h"

namespace vexa::test
{

juce::File outputFolder()
{
    auto folder = juce::File (VEXA_BINARY_DIR).getChildFile ("test-output");
    folder.createDirectory();
    return folder;
}

juce::File testsSourceFolder()
{
    return juce::File (VEXA_TESTS_SOURCE_DIR);
}

}
