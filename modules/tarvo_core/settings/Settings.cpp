namespace tarvo
{

namespace
{
    std::atomic<bool> savingDisabled { false };

    /** The framework's file for the store: it never writes by itself (not from its timer,
        not when it goes); Settings::save does it. */
    std::unique_ptr<juce::PropertiesFile> openPropertiesFile (const juce::PropertiesFile::Options& options, bool allUsers)
    {
        auto frameworkOptions = options;
        frameworkOptions.doNotSave = true;
        frameworkOptions.millisecondsBeforeSaving = -1;
        frameworkOptions.commonToAllUsers = allUsers;
        return std::make_unique<juce::PropertiesFile> (Settings::fileFor (allUsers), frameworkOptions);
    }
}

Settings::Settings() : options (storageOptions())
{
}

Settings::~Settings()
{
    // Whatever changed since the files were opened is written now; a file that cannot
    // be written whole keeps what it had, and the program goes on without it.
    saveIfNeeded();
    userFile = nullptr;
    commonFile = nullptr;
}

void Settings::openUserFile()
{
    if (userFile == nullptr)
        userFile = openPropertiesFile (options, false);
}

void Settings::openFiles()
{
    openUserFile();

    if (commonFile == nullptr)
        commonFile = openPropertiesFile (options, true);
}

juce::PropertiesFile* Settings::getUserSettings()
{
    openUserFile();
    return userFile.get();
}

juce::PropertiesFile* Settings::getCommonSettings (bool returnUserPropertiesIfReadOnly)
{
    openFiles();

    if (returnUserPropertiesIfReadOnly)
    {
        // As the framework does: whether the all-users file can be written is found out
        // by writing it once.
        if (commonFileIsReadOnly == 0)
            commonFileIsReadOnly = save (*commonFile) ? -1 : 1;

        if (commonFileIsReadOnly > 0)
            return userFile.get();
    }

    return commonFile.get();
}

bool Settings::saveIfNeeded()
{
    bool ok = true;

    for (auto* file : { userFile.get(), commonFile.get() })
        if (file != nullptr && file->needsToBeSaved())
            ok = save (*file) && ok;

    return ok;
}

juce::MemoryBlock Settings::compressedFileContent (const juce::PropertiesFile& file)
{
    // What PropertiesFile::saveAsBinary writes for storeAsCompressedBinary: the magic
    // number, then the zlib stream (level 9) of the count and the key/value pairs.
    constexpr int magicNumberCompressed = (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');

    const juce::ScopedLock sl (file.getLock());
    const auto& properties = const_cast<juce::PropertiesFile&> (file).getAllProperties();

    juce::MemoryOutputStream out;
    out.writeInt (magicNumberCompressed);

    {
        juce::GZIPCompressorOutputStream zipped (out, 9);
        zipped.writeInt (properties.size());

        for (int i = 0; i < properties.size(); ++i)
        {
            zipped.writeString (properties.getAllKeys()[i]);
            zipped.writeString (properties.getAllValues()[i]);
        }
    }

    return out.getMemoryBlock();
}

bool Settings::save (juce::PropertiesFile& file)
{
    const auto target = file.getFile();

    if (options.doNotSave || target == juce::File() || target.isDirectory()
         || ! target.getParentDirectory().createDirectory())
        return false;

    const auto content = compressedFileContent (file);

    if (! WholeFiles::replaceFileWhole (target, content.getData(), content.getSize()))
        return false;

    file.setNeedsToBeSaved (false);
    return true;
}

juce::PropertiesFile::Options Settings::storageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName     = "DRN";
    options.filenameSuffix      = ".conf";
    options.folderName          = ProgramFolders::settingsFolderName;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers    = true;
    options.storageFormat       = juce::PropertiesFile::storeAsCompressedBinary;
    options.doNotSave = isSavingDisabled();
    return options;
}

juce::File Settings::fileFor (bool allUsers)
{
    const auto folders = ProgramFolders::current();
    return (allUsers ? folders.allUsersSettings : folders.userSettings).getChildFile ("DRN.conf");
}

void Settings::setSavingDisabled (bool shouldBeDisabled)
{
    savingDisabled = shouldBeDisabled;
}

bool Settings::isSavingDisabled()
{
    return savingDisabled;
}

} // namespace tarvo
