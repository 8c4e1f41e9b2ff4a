/*
 * Chooses the program's folders: an override set under one lock wins. Otherwise it uses the user's
 * home and the framework's default settings folders, with an empty runtime folder. under() builds
 * a whole tree below one root.
 */
namespace tarvo
{

namespace
{
    juce::CriticalSection& overrideLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    std::optional<ProgramFolders>& folderOverride()
    {
        static std::optional<ProgramFolders> folders;
        return folders;
    }

    /** Where the framework puts the settings store's file for all users, or the user's. */
    juce::File frameworkSettingsFolder (bool allUsers)
    {
        auto options = Settings::storageOptions();
        options.commonToAllUsers = allUsers;
        return options.getDefaultFile().getParentDirectory();
    }
}

ProgramFolders ProgramFolders::current()
{
    if (auto folders = getOverride())
        return *folders;

    // The braces fill home, allUsersSettings, userSettings and runtime in member order. Each
    // settings folder is the parent of the framework's default file for that scope.
    return { juce::File::getSpecialLocation (juce::File::userHomeDirectory),
             frameworkSettingsFolder (true),
             frameworkSettingsFolder (false),
             {} };
}

ProgramFolders ProgramFolders::under (const juce::File& root)
{
    const auto home = root.getChildFile ("home");
    ProgramFolders folders { home,
                             root.getChildFile ("machine").getChildFile (settingsFolderName),
                             home.getChildFile (settingsFolderName),
                             root.getChildFile ("runtime") };

    // Only home and runtime are made here; Settings::save makes a settings file's parent before
    // writing.
    home.createDirectory();
    folders.runtime.createDirectory();
    makePrivate (folders.runtime);   // as a desktop's runtime folder is
    return folders;
}

void ProgramFolders::setOverride (std::optional<ProgramFolders> folders)
{
    const juce::ScopedLock sl (overrideLock());
    folderOverride() = std::move (folders);
}

std::optional<ProgramFolders> ProgramFolders::getOverride()
{
    const juce::ScopedLock sl (overrideLock());
    return folderOverride();
}

} // namespace tarvo
