#include "shell/LaunchFiles.h"

juce::File LaunchFiles::fileOf (const juce::String& commandLine, const juce::File& workingDirectory)
{
    juce::StringArray arguments;
    arguments.addTokens (commandLine, true);   // the framework quotes arguments that hold spaces
    arguments.removeEmptyStrings();

    for (auto argument : arguments)
    {
        argument = argument.unquoted();

        // Options (-psn_… on macOS, --something from a launcher) name no file.
        if (argument.isEmpty() || argument.startsWithChar ('-'))
            continue;

        if (argument.startsWith ("file://"))
            argument = juce::URL (argument).getLocalFile().getFullPathName();

        return workingDirectory.getChildFile (argument);   // an absolute path stays as it is
    }

    return {};
}

juce::String LaunchFiles::handoverOf (const juce::String& commandLine, const juce::File& workingDirectory)
{
    const auto file = fileOf (commandLine, workingDirectory);
    return file == juce::File() ? juce::String() : file.getFullPathName().quoted();
}
