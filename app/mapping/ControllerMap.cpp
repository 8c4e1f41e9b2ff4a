/*
 * Builds and reads the map nodes of the mapping document. A CtMap wraps a shared ValueTree. Its
 * mode constructors write the mode's slug, name and protocol, and addMissingProperties then
 * rebuilds the controls child with one default node per id 1..87. Lookups go through the controls
 * child by position or by id. getControls sorts controls into lists by their stored kind slug and
 * orders each list with CtrlSorter. reset and setFactoryValues change only the working tables,
 * through restoreFamilyOf.
 */
#include "mapping/ControllerMap.h"
#include "mapping/WorkingTables.h"

namespace
{
    juce::ValueTree newControl (int id)
    {
        juce::ValueTree control (Tags::control);
        control.setProperty (Tags::cid, id, nullptr);
        // The kind slug follows from the id, so 77 is written as "knob" and 86 as "button".
        control.setProperty (Tags::kind, CtKind (MappingRules::kindForCid (id)).getSlug(), nullptr);
        control.setProperty (Tags::type, CtType (CtType::note).getSlug(), nullptr);
        control.setProperty (Tags::chan, 1, nullptr);
        control.setProperty (Tags::value, 0, nullptr);
        control.setProperty (Tags::v1, 0, nullptr);
        control.setProperty (Tags::v2, 0, nullptr);
        return control;
    }
}

//==============================================================================
CtMap::CtMap() : state (Tags::map)
{
    // The new node has no mode property, so getCtMode reads the empty text as Mackie, and Mackie's
    // slug, name and protocol are written.
    addMissingProperties();
}

CtMap::CtMap (CtMode mode) : state (Tags::map)
{
    // These same values are read back and rewritten by addMissingProperties, since it derives them
    // from the stored mode slug.
    state.setProperty (Tags::mode, mode.getSlug(), nullptr);
    state.setProperty (Tags::name, mode.getName(), nullptr);
    state.setProperty (Tags::ptcl, mode.getProtocol(), nullptr);
    addMissingProperties();
}

// Nothing is added, so a node without a controls child gives invalid nodes from every lookup.
CtMap::CtMap (const juce::ValueTree& node) : state (node) {}

CtMode CtMap::getCtMode() const
{
    return CtMode (state[Tags::mode].toString());
}

juce::ValueTree CtMap::getControl (int index) const
{
    // Returns an invalid node when the index is out of range or when there is no controls child.
    return state.getChildWithName (Tags::controls).getChild (index);
}

juce::ValueTree CtMap::getControlById (int id) const
{
    // Compared as the framework compares values: an id read from a file is the text
    // "5", which equals 5, while "05" or " 5" do not.
    return state.getChildWithName (Tags::controls).getChildWithProperty (Tags::cid, id);
}

void CtMap::getControls (juce::Array<juce::ValueTree>& buttons,
                         juce::Array<juce::ValueTree>& knobs,
                         juce::Array<juce::ValueTree>& jogWheels,
                         juce::Array<juce::ValueTree>& others,
                         juce::Array<juce::ValueTree>& faders) const
{
    for (const auto& control : state.getChildWithName (Tags::controls))
    {
        // The bucket follows the stored kind slug, not the id, so a file's kind decides. An
        // unknown slug lands among the buttons.
        switch (CtKind (control[Tags::kind].toString()).getType())
        {
            case CtKind::button:   buttons.add (control); break;
            case CtKind::knob:     knobs.add (control); break;
            case CtKind::jogWheel: jogWheels.add (control); break;
            case CtKind::fader:    faders.add (control); break;
            default:               break;
        }
    }

    // The lists are sorted after appending, so entries the caller had already put in them are
    // reordered together with the new ones.
    CtrlSorter sorter;
    buttons.sort (sorter);
    knobs.sort (sorter);
    jogWheels.sort (sorter);
    others.sort (sorter);
    faders.sort (sorter);
}

void CtMap::reset (WorkingTables& tables) const
{
    setFactoryValues (tables);
}

void CtMap::addMissingProperties()
{
    const auto mode = getCtMode();
    state.setProperty (Tags::mode, mode.getSlug(), nullptr);
    state.setProperty (Tags::name, mode.getName(), nullptr);
    state.setProperty (Tags::ptcl, mode.getProtocol(), nullptr);

    auto controls = state.getOrCreateChildWithName (Tags::controls, nullptr);
    // Existing control nodes are discarded, so calling this on a map read from a file replaces its
    // controls with defaults.
    controls.removeAllChildren (nullptr);

    // Each control is inserted at position i with id i+1, so position and id stay in step:
    // getControl(0) holds id 1.
    for (int i = 0; i < getNumControls(); ++i)
        controls.addChild (newControl (i + 1), i, nullptr);
}

void CtMap::setFactoryValues (WorkingTables& tables) const
{
    tables.restoreFamilyOf (getCtMode());
}

//==============================================================================
int CtrlSorter::compareElements (const juce::ValueTree& a, const juce::ValueTree& b)
{
    // Returns a negative result when a's id is lower, which gives ascending order. For example,
    // ids 3 and 7 give -4.
    return (int) a[Tags::cid] - (int) b[Tags::cid];
}
