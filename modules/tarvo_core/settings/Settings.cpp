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

Settings::Settings() : properties (std::make_unique<juce::ApplicationProperties>())
{
    properties->setStorageParameters (storageOptions());
}

Settings::~Settings()
{
    // Closing the files writes whatever changed since they were opened.
    properties = nullptr;
}

juce::PropertiesFile* Settings::getCommonSettings (bool returnUserPropertiesIfReadOnly)
{
    return properties->getCommonSettings (returnUserPropertiesIfReadOnly);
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
