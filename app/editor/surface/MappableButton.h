#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/surface/ControlTooltips.h"
#include "mapping/ControllerMap.h"
#include "mapping/SurfacePage.h"

class MappingModel;

/** One physical control of the Dorren Zave on the surface view.

    A text button that knows its control id and kind and is bound to the control's node
    in the current map: its five values ("type", "chan", "value", "value1", "value2")
    read and write the node's properties. Every edit goes both into the node and, through
    the model, into the working table of the current mode, because the Mackie-protocol
    maps are regenerated from those tables and an edit made only in the node would be lost.

    The control shows a short label of its current message, on itself or, when it has
    a caption, on the caption. The label is recomputed when a setter runs or the control
    is rebound, not when the DAW reference or another control's edit changes it. */
class MappableButton : public juce::TextButton
{
public:
    /** The control shows and edits the current map of the model on the surface's page
        (the panel's, or a view's own); both outlive it. */
    MappableButton (MappingModel& modelToShow, const SurfacePage& pageShown, const juce::String& name);
    ~MappableButton() override;

    /** The colour of the control's face (the mapping sheet draws it too). */
    inline static const juce::Colour faceColour { 0xff292939 };

    /** Shows the label text on the caption (without notification) or, without a caption, as the button text. */
    virtual void updateText();
    /** The label of the current message in the current mode; the empty text where no name exists. */
    virtual juce::String getLabelText();

    /** For a mapped control: the physical control's name and what it sends now, in full.
        Other controls keep the tooltip set on them. */
    juce::String getTooltip() override;
    /** Where on the device this on-screen control sits (", left half"), said after the
        name while it shows the one id that two on-screen controls share, the plain jog
        wheel's; the zoom/direction pairs on the same halves name their half themselves. */
    void setPlaceInName (const juce::String& place)    { placeInName = place; }

    //==============================================================================
    // What a screen reader says of the control (SurfaceControlAccessibility.h), read
    // afresh each time, so that it follows edits, the mode and the surface's page.

    /** The physical control's name, as the tooltip's first line: "Fader", "Jog wheel, left
        half", "Layer button 2". */
    juce::String getControlName();
    /** What it sends in the current mode and on the current page, as the tooltip's second
        line: "Note 50 (D3), channel 1", a HUI function with its zone and port; for the
        surface's own buttons, which send nothing mappable, "Sends nothing". */
    juce::String getWhatItSends();
    /** The label as the panel shows it, on the control or on its caption. */
    juce::String getShownLabel() const;

    //==============================================================================
    void setControlId (int newId) noexcept               { controlId = newId; }
    int getControlId() const noexcept                    { return controlId; }
    void setType (CtKind newKind) noexcept               { kind = newKind; }
    CtKind getKind() const noexcept                      { return kind; }
    /** The caption that shows the label instead of the button; not owned, may be null. */
    void setLabel (juce::Label* newLabel) noexcept       { label = newLabel; }
    juce::Label* getLabel() const noexcept               { return label; }

    /** Binds to a control node: takes its "id" as the control id, binds the values to its
        properties and refreshes the shown text. */
    void setMapping (juce::ValueTree node);

    /** "value", "value1" and "value2" as integers (0 when void or not a number). */
    int getIntValue() const;
    int getV1() const;
    int getV2() const;
    /** "type" (a message-type slug once bound) and "chan" as stored. */
    juce::var getStoredType() const                      { return type.getValue(); }
    juce::var getStoredChan() const                      { return chan.getValue(); }

    //==============================================================================
    /** The function or message number: "value", and in the current mode's table the
        message number (Mackie-protocol) or the HUI function (User Define HUI). */
    void setVal (int v);
    /** A message type by its type byte (9, 11, 14 or 0), keeping the channel. */
    void setMsgType (int typeByte);
    /** A channel from 1 to 16, keeping the message type. */
    void setChan (int channel);
    /** A byte of the HUI function pair ("value1" or "value2"); in User Define HUI a button,
        or a jog half while a zoom/direction button is active, also keeps it in its pair table. */
    void setV1 (CtMode mode, CtKind kindOfControl, int v);
    void setV2 (CtMode mode, CtKind kindOfControl, int v);
    void setV1orV2 (CtMode mode, CtKind kindOfControl, int v, int which);

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    /** What the bound node says the control sends. */
    ControlTooltips::Message currentMessage() const;
    /** The physical control's name, with the place where its id does not say it. */
    juce::String nameWithPlace() const;

    MappingModel& model;
    const SurfacePage& page;
    juce::Label* label = nullptr;
    juce::String placeInName;
    int controlId = 0;
    CtKind kind { CtKind::button };
    juce::Value value;
    juce::Value type { juce::var (0) };
    juce::Value chan;
    juce::Value value1;
    juce::Value value2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableButton)
};
