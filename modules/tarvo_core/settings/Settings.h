#pragma once

namespace tarvo
{

/** The program's settings store: the framework's application properties with the
    program's storage options. The file is "DRN.conf" in the folder "Tarvo/DRN" of the
    machine's (all users) or, when that cannot be written, the user's application
    support location; it is written in the framework's compressed binary format.

    The store knows nothing of what it holds: the application model hands it its text.
    Pending changes are written when the store is destroyed. What belongs to one user (the
    last folder, the chosen output, the size) goes into the user's own file only
    (getUserSettings), never read from or written to the all-users file, so that one
    account never sees another's folders or devices.

    The framework writes its properties files itself, but takes a short write for
    success: on a nearly full disk it swapped a cut file in over the user's good one. So
    the framework's files here never write themselves; the store writes them, in exactly
    the framework's format, beside the old file, reads them back and only then swaps them
    in. A file that cannot be written whole stays as it was. */
class Settings
{
public:
    Settings();
    ~Settings();

    /** The all-users settings, or the user's when the all-users file cannot be written.
        The first call opens both files and tries writing the all-users one to find out. */
    juce::PropertiesFile* getCommonSettings (bool returnUserPropertiesIfReadOnly = true);

    /** The user's own settings file, with nothing of the all-users file behind it.
        Opening it leaves the all-users file alone. */
    juce::PropertiesFile* getUserSettings();

    /** Writes the changes of both files now. False when one could not be written whole,
        which leaves that file on disk as it was (and its changes pending). */
    bool saveIfNeeded();

    /** The bytes the framework writes for these properties in its compressed format. */
    static juce::MemoryBlock compressedFileContent (const juce::PropertiesFile& file);

    /** The storage options the store is configured with. */
    static juce::PropertiesFile::Options storageOptions();

    /** Where the all-users file, or the user's, lives: in the folders of ProgramFolders
        (which tests point at folders of their own). */
    static juce::File fileFor (bool allUsers);

    /** Makes every store built from now on read its files but never write them. The
        command-line tool uses the application model this way, so that it never changes
        the editor's settings file. */
    static void setSavingDisabled (bool shouldBeDisabled);
    static bool isSavingDisabled();

private:
    void openUserFile();
    void openFiles();
    bool save (juce::PropertiesFile& file);

    const juce::PropertiesFile::Options options;
    std::unique_ptr<juce::PropertiesFile> commonFile, userFile;
    int commonFileIsReadOnly = 0;   // 0 until the first write tells

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Settings)
};

} // namespace tarvo
