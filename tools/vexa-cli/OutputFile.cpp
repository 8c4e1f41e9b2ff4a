/*
 * Checks an output path before anything loads: a folder, or an existing file that is not regular,
 * yields the reason; otherwise an empty string.
 */
#include "OutputFile.h"

namespace vexa::cli
{

juce::String refusalOfOutput (const juce::File& file)
{
    if (file.isDirectory())
        return "cannot write " + file.getFullPathName() + ": it is a folder";

    if (file.exists() && ! tarvo::WholeFiles::isRegularFile (file))
        return "cannot write " + file.getFullPathName() + ": it is not a regular file";

    return {};
}

} // namespace vexa::cli
