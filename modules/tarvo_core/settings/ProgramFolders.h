#pragma once

namespace tarvo
{

/** The folders of the machine and of the user that the program keeps its files in or
    starts from: the user's home (where the file choosers open the first time), the
    folders of the all-users and of the user's settings file, and the user's private
    runtime folder (the single-instance lock and the channel a second launch hands its
    file over).

    The program always uses the platform's own folders. Tests, and the test entry point
    of the editor that the real-window tests run, point every one of them at temporary
    folders of their own before anything is read, so that no test sees the settings,
    locks or files of the machine it runs on, whatever earlier runs left there. */
struct ProgramFolders
{
    juce::File home;
    juce::File allUsersSettings;
    juce::File userSettings;
    juce::File runtime;

    /** The folders in use: the override's where one is set, else the platform's (an empty
        runtime folder means the shell decides, from the desktop's runtime folder). */
    static ProgramFolders current();

    /** Puts every folder under one root: home/, home/Tarvo/DRN, machine/Tarvo/DRN and
        runtime/ (made private to the user), as the folders of a machine of its own. */
    static ProgramFolders under (const juce::File& root);

    /** Tests only: the folders to use from now on; nullopt goes back to the platform's. */
    static void setOverride (std::optional<ProgramFolders> folders);
    static std::optional<ProgramFolders> getOverride();

    /** The program's settings folder name below the all-users and the user's locations. */
    static constexpr const char* settingsFolderName = "Tarvo/DRN";

private:
    /** Lets nobody but the user into the folder (ProgramFoldersLinux.cpp, ...Windows.cpp). */
    static void makePrivate (const juce::File& folder);
};

} // namespace tarvo
