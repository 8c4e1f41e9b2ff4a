namespace tarvo
{

namespace
{
    juce::CriticalSection& overrideLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    juce::File& folderOverride()
    {
        static juce::File folder;
        return folder;
    }

    std::atomic<bool> savingDisabled { false };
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

void Settings::openFiles()
{
    if (commonFile != nullptr)
        return;

    // The framework's files never write by themselves (not from their timer, not when
    // they go): save() below does it.
    auto frameworkOptions = options;
    frameworkOptions.doNotSave = true;
    frameworkOptions.millisecondsBeforeSaving = -1;

    frameworkOptions.commonToAllUsers = true;
    commonFile = std::make_unique<juce::PropertiesFile> (frameworkOptions);

    frameworkOptions.commonToAllUsers = false;
    userFile = std::make_unique<juce::PropertiesFile> (frameworkOptions);
    userFile->setFallbackPropertySet (commonFile.get());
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
    options.folderName          = "Tarvo/DRN";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers    = true;
    options.storageFormat       = juce::PropertiesFile::storeAsCompressedBinary;

    // An absolute folder name replaces the platform's settings location as a whole.
    const auto overridden = getFolderOverride();

    if (overridden != juce::File())
        options.folderName = overridden.getFullPathName();

    options.doNotSave = isSavingDisabled();

    return options;
}

void Settings::setFolderOverride (const juce::File& folder)
{
    const juce::ScopedLock sl (overrideLock());
    folderOverride() = folder;
}

juce::File Settings::getFolderOverride()
{
    const juce::ScopedLock sl (overrideLock());
    return folderOverride();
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
