#pragma once

#include <tarvo_core/tarvo_core.h>

#include "model/This.h"

/** The model's state: the settings store, the chosen output, the mapping document and
    the last mode, protocol and reference set. The editor reads the current mode,
    protocol and reference back from the current map node, not from these fields. */
class Stavik::Impl
{
public:
    Impl();
    virtual ~Impl();

    void setCurrentPtcl (int newProtocol);
    void setCurrentMode (CtMode newMode);
    void setCurrentMck (CtRefs newRefs);

    /** The first map of the document whose "mode" is the mode's slug; invalid when none is. */
    juce::ValueTree findMode (CtMode modeToFind) const;
    /** Builds the factory map of every mode, in table order, into an empty document and makes the first (Mackie) current. */
    void createDefaultMaps();
    juce::ValueTree createDefaultMapFor (CtMode modeToBuild);

    /** Puts the whole document into the settings store; the file is written when the store closes. */
    void saveSettings();
    /** The stored document is never read back: every start begins from the factory maps. */
    void restoreSettings();

    /** The upload of the current map to the chosen output. */
    juce::Result sendCurrMappings();

    tarvo::Settings settings;
    juce::String currentOutputDevice;
    juce::ValueTree modes { Tags::modes };
    juce::ValueTree currentMap;
    int protocol = 0;
    CtMode mode;
    CtRefs refs;

private:
    JUCE_DECLARE_NON_COPYABLE (Impl)
};
