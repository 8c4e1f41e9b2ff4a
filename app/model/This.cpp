#include "model/StavikImpl.h"
#include "mapping/Arrays.h"

int g_LastPtcl4Usdf = 0;

namespace
{
    // Creation and deletion of the model are serialised; everything else runs on the
    // message thread without locks.
    juce::CriticalSection& singletonLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    std::atomic<Stavik*> singleton { nullptr };
    bool singletonDeleted = false;   // guarded by singletonLock()
    bool singletonBeingBuilt = false;

    /** A "mode" that names one of the modes exactly, as the program writes it. */
    bool isExactModeSlug (const juce::String& text)
    {
        for (const auto& row : ControlModes::rows)
            if (text == row.slug)
                return true;

        return false;
    }

    /** User Define MCP: the file's message of every control becomes its row of nd. */
    void loadUserDefinedMcpRows (const CtMap& map)
    {
        for (int id = 1; id <= CtMap::numControls; ++id)
        {
            const auto control = map.getControlById (id);   // a missing control reads as note, channel 1, value 0
            auto* row = Defa::rowOf (Defa::nd, id);

            if (row == nullptr)
                continue;

            const int typeByte = Defa::getMstyForSel (CtType (control[Tags::type].toString()).getType());
            const int channel  = control.getProperty (Tags::chan, 1);
            const int value    = control.getProperty (Tags::value, 0);

            // A channel outside 1..16 must not spill into the message type's nibble.
            (*row)[0] = (unsigned char) typeByte;
            (*row)[1] = (unsigned char) (((typeByte << 4) | ((channel - 1) & 0x0f)) & 0xff);
            (*row)[2] = (unsigned char) (value & 0xff);
        }
    }

    /** User Define HUI: the file's function of every control becomes its entry of
        HuiBtnMappIndex, and the button pairs follow, as when the user picks them. */
    void loadUserDefinedHuiFunctions (const CtMap& map)
    {
        for (int id = 1; id <= CtMap::numControls; ++id)
        {
            const auto control = map.getControlById (id);
            int function = control.getProperty (Tags::value, 0);

            // The zoom/direction entries of the jog halves store their function in
            // "value" only while their halves are shown; their pair always names it.
            if (inRange (id, 68, 71))
            {
                const int byPair = Defa::indexofHuiFnVals (CtKind::button, control.getProperty (Tags::v1, -1),
                                                                            control.getProperty (Tags::v2, -1));
                if (byPair >= 0)
                    function = byPair;
            }

            const auto row = (std::size_t) mappCid2Aid (id);
            Defa::HuiBtnMappIndex[row] = function;
            Defa::HuiBnPairs[row] = Defa::pairAt (Defa::HuiBnVaPairs0, function);
        }
    }
}

//==============================================================================
Stavik::Stavik() : impl (std::make_unique<Impl>())
{
    impl->createDefaultMaps();
    impl->restoreSettings();
}

Stavik::~Stavik()
{
    impl->saveSettings();
    impl = nullptr;   // closing the settings store writes the file
    clearSingletonInstance();
}

Stavik* Stavik::getInstance()
{
    if (auto* model = singleton.load())
        return model;

    const juce::ScopedLock sl (singletonLock());

    if (auto* model = singleton.load())
        return model;

    // Nothing is built after the model's end, nor while it is being built.
    if (singletonDeleted || singletonBeingBuilt)
        return nullptr;

    singletonBeingBuilt = true;
    auto* model = new Stavik();
    singletonBeingBuilt = false;
    singleton = model;
    return model;
}

void Stavik::deleteInstance()
{
    const juce::ScopedLock sl (singletonLock());
    singletonDeleted = true;
    delete singleton.exchange (nullptr);
}

void Stavik::allowNewInstanceAfterDeletion()
{
    const juce::ScopedLock sl (singletonLock());
    singletonDeleted = false;
}

void Stavik::clearSingletonInstance()
{
    const juce::ScopedLock sl (singletonLock());
    auto* self = this;
    singleton.compare_exchange_strong (self, nullptr);
}

//==============================================================================
CtMode Stavik::getCurrentCtMode() const      { return CtMode (impl->currentMap[Tags::mode].toString()); }
int Stavik::getCurrPtcl() const              { return impl->currentMap.getProperty (Tags::ptcl, 0); }
CtRefs Stavik::getCurrentCtRefs() const      { return CtRefs (impl->currentMap[Tags::mck].toString()); }
CtMap Stavik::getCurrentMap() const          { return CtMap (impl->currentMap); }
juce::String Stavik::getCurrentOutputDevice() const { return impl->currentOutputDevice; }
juce::ValueTree Stavik::getModes() const     { return impl->modes; }

void Stavik::setPtcl (int protocol)          { impl->setCurrentPtcl (protocol); }
void Stavik::setCtMode (CtMode mode)         { impl->setCurrentMode (mode); }
void Stavik::setCtRefs (CtRefs refs)         { impl->setCurrentMck (refs); }
void Stavik::setCurrentOutputDevice (const juce::String& name) { impl->currentOutputDevice = name; }

//==============================================================================
juce::Result Stavik::openFile (const juce::File& file)
{
    const auto failure = juce::Result::fail ("Could not load mapping data");

    // Mapping files are passed around between users: read as untrusted documents, which
    // never makes the reader open another file, expand declared entities or recurse deeply.
    const auto xml = tarvo::UntrustedXml::parseFile (file);

    // Only a map of one of the modes may replace a map: anything else would leave
    // the editor without a current map and the user's map gone.
    if (xml == nullptr || ! xml->hasTagName (Tags::map.toString())
         || ! xml->hasAttribute (Tags::mode.toString())
         || ! isExactModeSlug (xml->getStringAttribute (Tags::mode.toString())))
        return failure;

    const CtMap map (juce::ValueTree::fromXml (*xml));
    const auto mode = map.getCtMode();

    auto& modes = impl->modes;
    const auto old = impl->findMode (mode);
    const int index = modes.indexOf (old);

    if (old.isValid())
        modes.removeChild (old, nullptr);

    modes.addChild (map.getState(), index, nullptr);   // an index of -1 appends
    impl->setCurrentMode (mode);

    // A user-defined map also becomes the working tables of its protocol.
    if (mode.isUsdf() && mode.isMack())
        loadUserDefinedMcpRows (map);
    else if (mode.isUdHui())
        loadUserDefinedHuiFunctions (map);

    return juce::Result::ok();
}

void Stavik::regenerateCurrentMap()
{
    Defa::regenerateMap (getCurrentMap());
}

juce::Result Stavik::saveCurrentMapping (const juce::File& file)
{
    const auto xml = impl->currentMap.createXml();

    if (xml == nullptr)
        return juce::Result::fail ("Could not save current mapping to disk");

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
        return juce::Result::fail ("Failed to write mapping file");

    return juce::Result::ok();
}
