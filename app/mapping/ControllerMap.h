#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "mapping/ControlIds.h"
#include "mapping/ControlModes.h"

//==============================================================================
// The vocabulary of the mapping editor: control modes, protocols, kinds of control,
// DAW references and message types. Each is a small value over one integer with a
// slug (the word stored in mapping files and in the mapping tree) and, where the
// user sees it, a display name. Slugs are read tolerantly: unknown text gives the
// first entry of the type, never an error.
//==============================================================================

/** The control mode of the device: a fixed factory mapping or a user-defined one, in
    one of the two protocols. Everything a mode is, is its row of ControlModes. */
class CtMode
{
public:
    enum ID
    {
        mackie = 0,
        logic,
        proTools,
        usrdefMcp,
        usrdefHui
    };

    CtMode() = default;
    CtMode (ID newId) noexcept : id (newId) {}
    CtMode (int newId) noexcept : id (newId) {}
    /** Trimmed, then compared exactly (case matters); unknown text reads as "mackie". */
    explicit CtMode (const juce::String& slug);
    CtMode (const CtMode&) = default;
    CtMode& operator= (const CtMode&) = default;

    int getType() const noexcept                 { return id; }
    juce::String getSlug() const                 { return slugForType (id); }
    juce::String getName() const                 { return nameForType (id); }
    static juce::String slugForType (int type);
    static juce::String nameForType (int type);

    /** The mode's row of ControlModes; null for an id outside the table. */
    const ControlModes::Row* getRow() const noexcept   { return ControlModes::find (id); }

    /** Position in the mode selector (the two user-defined modes share one); -1 for an unknown mode. */
    int getIndex() const noexcept                { const auto* row = getRow(); return row != nullptr ? row->selectorPosition : -1; }
    /** The mode's protocol id, 0 (MCP) or 1 (HUI); an unknown mode reads as MCP. */
    int getProtocol() const noexcept             { const auto* row = getRow(); return row != nullptr ? (int) row->protocol : ControlModes::mcp; }
    bool isMackieProtocol() const noexcept                 { return getProtocol() == ControlModes::mcp; }
    bool isHui() const noexcept                  { return getProtocol() == ControlModes::hui; }
    /** A mode whose mapping the user edits. */
    bool isUserDefined() const noexcept                 { const auto* row = getRow(); return row != nullptr && row->userDefined; }
    bool isUserDefinedHui() const noexcept                { return isUserDefined() && isHui(); }
    /** The function selector lists message numbers named by the DAW reference (which the
        user may then choose); otherwise it lists the mode's own functions. */
    bool choosesMessageNumbers() const noexcept  { const auto* row = getRow(); return row != nullptr && row->choosesMessageNumbers; }
    /** Byte 6 of the upload's start message; 0 for an unknown mode. */
    int getStartByte() const noexcept            { const auto* row = getRow(); return row != nullptr ? row->startByte : 0; }

    /** The user-defined mode of a protocol; an unknown mode (no slug) for any other protocol. */
    static CtMode userDefinedFor (int protocol) noexcept
    {
        const auto* row = ControlModes::userDefinedFor (protocol);
        return CtMode (row != nullptr ? row->id : -1);
    }

    bool operator== (int other) const noexcept   { return id == other; }
    operator int() const noexcept                { return id; }

private:
    int id = logic;
};

/** The two control protocols, by protocol id (0 MCP, 1 HUI), as the selector lists them. */
extern const char PtclName[2][4];

/** The kind of a physical control. */
class CtKind
{
public:
    enum ID
    {
        button = 0,
        knob,
        jogWheel,
        fader
    };

    CtKind() = default;
    CtKind (ID newId) noexcept : id (newId) {}
    CtKind (int newId) noexcept : id (newId) {}
    /** Lower-cased and trimmed; "main-knob" and "main-fader" are read as knob and fader;
        unknown text reads as "button". */
    explicit CtKind (const juce::String& slug);
    CtKind (const CtKind&) = default;
    CtKind& operator= (const CtKind&) = default;

    int getType() const noexcept                 { return id; }
    juce::String getSlug() const                 { return slugForType (id); }
    static juce::String slugForType (int type);

    operator int() const noexcept                { return id; }

private:
    int id = button;
};

/** The DAW reference that names (but never numbers) the messages of the Mackie-protocol modes. */
class CtRefs
{
public:
    enum ID
    {
        midiValues = 0,
        steinberg,
        samplitude,
        live,
        reaper,
        studioOne,
        reason,
        sonar,
        bitwig,
        flStudio,
        digitalPerformer,
        audition
    };

    CtRefs() = default;
    CtRefs (ID newId) noexcept : id (newId) {}
    CtRefs (int newId) noexcept : id (newId) {}
    /** Trimmed, then compared exactly; unknown text reads as "midi-values". */
    explicit CtRefs (const juce::String& slug);
    CtRefs (const CtRefs&) = default;
    CtRefs& operator= (const CtRefs&) = default;

    int getType() const noexcept                 { return id; }
    juce::String getSlug() const                 { return slugForType (id); }
    juce::String getName() const                 { return nameForType (id); }
    static juce::String slugForType (int type);
    static juce::String nameForType (int type);

    /** Position in the reference selector: the id's low eight bits. */
    int getIndex() const noexcept                { return id & 0xff; }

    operator int() const noexcept                { return id; }

private:
    int id = steinberg;
};

/** The MIDI message type that a control sends. */
class CtType
{
public:
    enum ID
    {
        note = 0,
        cc,
        pitch,
        null
    };

    CtType() = default;
    CtType (ID newId) noexcept : id (newId) {}
    CtType (int newId) noexcept : id (newId) {}
    /** Compared exactly, without trimming; unknown or empty text reads as "note". */
    explicit CtType (const juce::String& slug);
    CtType (const CtType&) = default;
    CtType& operator= (const CtType&) = default;

    int getType() const noexcept                 { return id; }
    juce::String getSlug() const                 { return slugForType (id); }
    static juce::String slugForType (int type);

private:
    int id = note;
};

//==============================================================================
// Control ids: see ControlIds.h.

constexpr bool inRange (int x, int lo, int hi) noexcept   { return lo <= x && x <= hi; }

namespace MappingRules
{
    /** The CtKind id of a control: the first class that matches, in the order button,
        knob, jog wheel, fader; 0 (button) for an id outside every class. */
    int kindForCid (int id) noexcept;
}


//==============================================================================
/** Node types and property names of the mapping document. */
namespace Tags
{
    inline const juce::Identifier modes    { "modes" };
    inline const juce::Identifier curr     { "current" };
    inline const juce::Identifier map      { "map" };
    inline const juce::Identifier mode     { "mode" };
    inline const juce::Identifier name     { "name" };
    inline const juce::Identifier ptcl     { "protocol" };
    inline const juce::Identifier mck      { "mck" };
    inline const juce::Identifier controls { "controls" };
    inline const juce::Identifier control  { "control" };
    inline const juce::Identifier cid      { "id" };
    inline const juce::Identifier kind     { "kind" };
    inline const juce::Identifier type     { "type" };
    inline const juce::Identifier chan     { "chan" };
    inline const juce::Identifier value    { "value" };
    inline const juce::Identifier v1       { "value1" };
    inline const juce::Identifier v2       { "value2" };
}

//==============================================================================
struct WorkingTables;

/** A handle on one map node of the mapping document. Copies share the node: a change
    made through one copy is seen by all of them and by the document.

    Maps read from files are kept exactly as read, so nothing here relies on a map
    holding all 87 controls: controls are looked up by id, and a missing one comes
    back as an invalid node. */
class CtMap
{
public:
    /** A new map without a mode, which reads as a Mackie map. */
    CtMap();
    /** A new map of the mode with its 87 controls, their values not yet regenerated from
        any working tables (MappingRules::regenerateMap). */
    explicit CtMap (CtMode mode);
    /** Wraps the node as it is; adds and checks nothing. */
    explicit CtMap (const juce::ValueTree& node);
    CtMap (const CtMap&) = default;
    CtMap& operator= (const CtMap&) = default;

    /** The map's "mode" (Mackie when missing or unknown). */
    CtMode getCtMode() const;
    /** The map node itself, shared. */
    juce::ValueTree getState() const             { return state; }
    /** Controls of the device, ids 1 to numControls. */
    static constexpr int numControls = ControlIds::mapped.last;
    int getNumControls() const noexcept          { return numControls; }
    /** The control at a position of the map's control list; invalid when there is none. */
    juce::ValueTree getControl (int index) const;
    /** The first control whose "id" equals the id (as text for maps read from files); invalid when none does. */
    juce::ValueTree getControlById (int id) const;

    /** Appends the controls to the lists by their "kind" (nothing goes to the fourth list,
        which no kind names), then sorts every list by ascending id. The lists are not
        cleared first. */
    void getControls (juce::Array<juce::ValueTree>& buttons,
                      juce::Array<juce::ValueTree>& knobs,
                      juce::Array<juce::ValueTree>& jogWheels,
                      juce::Array<juce::ValueTree>& others,
                      juce::Array<juce::ValueTree>& faders) const;

    /** Restores the factory working tables of the map's protocol family in the tables
        given; the tree is not touched. */
    void reset (WorkingTables& tables) const;
    /** Sets the map's own properties from its mode and rebuilds its 87 controls from scratch. */
    void addMissingProperties();
    /** Restores the given working tables: all three Mackie-protocol tables for an MCP map,
        the User Define HUI tables for that map, nothing for Pro Tools. */
    void setFactoryValues (WorkingTables& tables) const;

private:
    juce::ValueTree state;
};

/** Orders control nodes by ascending id. */
struct CtrlSorter
{
    static int compareElements (const juce::ValueTree& a, const juce::ValueTree& b);
};
