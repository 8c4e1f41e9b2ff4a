// Loading and saving single maps as mapping files, with a reason for every refusal
// that the editor can show the user.

#include "model/MappingModelImpl.h"
#include "mapping/MappingRules.h"
#include "mapping/ValueRanges.h"

namespace
{
    /** A "mode" that names one of the modes exactly, as the program writes it. */
    bool isExactModeSlug (const juce::String& text)
    {
        for (const auto& row : ControlModes::rows)
            if (text == row.slug)
                return true;

        return false;
    }

    /** User Define MCP: the file's message of every control becomes its row of
        userMcpRows; a control the file lacks keeps its factory row. */
    void loadUserDefinedMcpRows (WorkingTables& tables, const CtMap& map)
    {
        for (int id = 1; id <= CtMap::numControls; ++id)
        {
            const auto control = map.getControlById (id);
            auto* row = MappingRules::rowOf (tables.userMcpRows, id);

            if (row == nullptr || ! control.isValid())
                continue;

            const int typeByte = MappingRules::typeByteOfChoice (CtType (control[Tags::type].toString()).getType());
            const int channel  = control.getProperty (Tags::chan, 1);
            const int value    = control.getProperty (Tags::value, 0);

            // The channel was checked on loading (ValueRanges); the mask keeps it so.
            (*row)[0] = (unsigned char) typeByte;
            (*row)[1] = (unsigned char) (((typeByte << 4) | ((channel - 1) & 0x0f)) & 0xff);
            (*row)[2] = (unsigned char) (value & 0xff);
        }
    }

    /** User Define HUI: the file's function of every control becomes its entry of
        userHuiFunctions, and the button pairs follow, as when the user picks them. */
    void loadUserDefinedHuiFunctions (WorkingTables& tables, const CtMap& map)
    {
        for (int id = 1; id <= CtMap::numControls; ++id)
        {
            const auto control = map.getControlById (id);

            // The jog wheel has one function, the only one of the jog list, which nothing
            // the user edits changes. Its "value" holds a button function when the map
            // was saved with a zoom/direction button active: taken as its function, the
            // map shown next would name no function at all ("value" -1).
            if (! control.isValid() || id == ControlIds::jogWheel)
                continue;   // keeps its factory function

            int function = control.getProperty (Tags::value, 0);

            // The zoom/direction entries of the jog halves store their function in
            // "value" only while their halves are shown; their pair always names it.
            if (ControlIds::isZoomDirectionPair (id))
            {
                const int byPair = MappingRules::huiFunctionIndexOfPair (CtKind::button, control.getProperty (Tags::v1, -1),
                                                                            control.getProperty (Tags::v2, -1));
                if (byPair >= 0)
                    function = byPair;
            }

            const auto row = (std::size_t) ControlIds::rowOf (id);
            tables.userHuiFunctions[row] = function;
            tables.userHuiButtonPairs[row] = MappingRules::pairAt (MappingRules::HuiBnVaPairs0, function);
        }
    }

    /** Why the file cannot be a mapping file, before its text is looked at; empty when
        its bytes were read into data. */
    juce::String readMappingBytes (const juce::File& file, juce::MemoryBlock& data)
    {
        if (! file.exists())
            return "The file does not exist.";

        if (file.isDirectory())
            return "It is a folder, not a file.";

        if (file.getSize() > (juce::int64) tarvo::UntrustedXml::maxDocumentBytes)
            return "The file is too large to be a mapping file.";

        if (! tarvo::WholeFiles::readRegularFile (file, data, tarvo::UntrustedXml::maxDocumentBytes)
             || data.getSize() > tarvo::UntrustedXml::maxDocumentBytes)
            return "The file could not be read.";

        return {};
    }

    /** Why the document is not a map of one of the modes; empty when it is. */
    juce::String refusalOf (const juce::XmlElement* xml)
    {
        if (xml == nullptr || ! xml->hasTagName (Tags::map.toString()))
            return "It is not a mapping file.";

        if (! xml->hasAttribute (Tags::mode.toString()))
            return "The map names no control mode.";

        const auto mode = xml->getStringAttribute (Tags::mode.toString());

        if (! isExactModeSlug (mode))
            return "The map's control mode \"" + mode.substring (0, 40) + "\" is unknown.";

        return {};
    }

    /** The file's map when it may replace a map of the document; else nothing, and why
        (for the user: not found, not a mapping file, an unknown mode, a number out of
        range ...). Reads nothing but the file. */
    std::optional<CtMap> readMapFile (const juce::File& file, juce::String& reason)
    {
        // Mapping files are passed around between users: read as untrusted documents, which
        // never makes the reader open another file, expand declared entities or recurse deeply.
        juce::MemoryBlock data;
        reason = readMappingBytes (file, data);

        if (reason.isNotEmpty())
            return std::nullopt;

        const auto xml = tarvo::UntrustedXml::parse (data);

        // Only a map of one of the modes may replace a map: anything else would leave
        // the editor without a current map and the user's map gone.
        reason = refusalOf (xml.get());

        if (reason.isNotEmpty())
            return std::nullopt;

        CtMap map (juce::ValueTree::fromXml (*xml));

        // A number out of range would be cut to fit the working tables and the upload, and
        // reach the device as another message: refused before anything changes.
        reason = ValueRanges::refusalOf (map);

        if (reason.isNotEmpty())
            return std::nullopt;

        return map;
    }

    /** Why a file could not be written there, as far as can be told afterwards. */
    juce::String writeFailureReason (const juce::File& file)
    {
        const auto folder = file.getParentDirectory();

        if (file.isDirectory())
            return "A folder of that name is in the way.";

        if (! folder.isDirectory())
            return "The folder " + folder.getFullPathName() + " does not exist.";

        if (! folder.hasWriteAccess())
            return "The folder " + folder.getFullPathName() + " cannot be written to.";

        return "The file could not be written whole (the disk may be full, or the folder may not take files).";
    }
}

//==============================================================================
juce::Result MappingModel::openFile (const juce::File& file)
{
    juce::String reason;
    return openFile (file, reason);
}

juce::Result MappingModel::openFile (const juce::File& file, juce::String& reason)
{
    const auto read = readMapFile (file, reason);

    if (! read)
        return juce::Result::fail ("Could not load mapping data");

    const auto& map = *read;
    const auto mode = map.getCtMode();

    auto& modes = impl->modes;
    const auto old = impl->findMode (mode);
    const int index = modes.indexOf (old);

    if (old.isValid())
        modes.removeChild (old, nullptr);

    modes.addChild (map.getState(), index, nullptr);   // an index of -1 appends
    impl->setCurrentMode (mode);

    // A user-defined map also becomes the working tables of its protocol, over the
    // factory tables, so that a control the file lacks keeps its factory mapping.
    if (mode.isUserDefined() && mode.isMackieProtocol())
    {
        impl->tables.userMcpRows = MappingRules::cbBnAttrs0;
        loadUserDefinedMcpRows (impl->tables, map);
    }
    else if (mode.isUserDefinedHui())
    {
        impl->tables.restoreUserHuiTables();
        loadUserDefinedHuiFunctions (impl->tables, map);
    }

    impl->files[(size_t) mode.getType()] = file;
    impl->rememberAsSaved (mode);
    return juce::Result::ok();
}

CtMode MappingModel::modeOfMappingFile (const juce::File& file) const
{
    juce::String reason;
    const auto read = readMapFile (file, reason);
    return read ? read->getCtMode() : CtMode (-1);
}

juce::Result MappingModel::saveCurrentMapping (const juce::File& file)
{
    juce::String reason;
    return saveCurrentMapping (file, reason);
}

juce::Result MappingModel::saveCurrentMapping (const juce::File& file, juce::String& reason)
{
    const auto xml = impl->currentMap.createXml();

    if (xml == nullptr)
    {
        reason = "There is no current map.";
        return juce::Result::fail ("Could not save current mapping to disk");
    }

    // UTF-8 declaration, CR LF line ends, lines wrapped at 60.
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";

    juce::MemoryOutputStream text;
    xml->writeTo (text, format);

    // Written beside the file and read back before it replaces the user's: a disk that
    // fills up during the write would otherwise cost the user the file.
    if (! tarvo::WholeFiles::replaceFileWhole (file, text.getData(), text.getDataSize()))
    {
        reason = writeFailureReason (file);
        return juce::Result::fail ("Failed to write mapping file");
    }

    const auto mode = getCurrentMode();
    impl->files[(size_t) juce::jlimit (0, ControlModes::count - 1, mode.getType())] = file;
    impl->rememberAsSaved (mode);
    return juce::Result::ok();
}

juce::File MappingModel::getFileOfCurrentMap() const
{
    const int mode = getCurrentMode().getType();
    return juce::isPositiveAndBelow (mode, ControlModes::count) ? impl->files[(size_t) mode] : juce::File();
}
