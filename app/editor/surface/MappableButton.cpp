#include "editor/surface/MappableButton.h"
#include "editor/surface/SurfaceControlAccessibility.h"
#include "editor/surface/SurfaceSlots.h"
#include "mapping/ControlLabels.h"
#include "mapping/ControlNames.h"
#include "mapping/MappingRules.h"
#include "model/MappingModel.h"

namespace
{
}

//==============================================================================
MappableButton::MappableButton (MappingModel& modelToShow, const SurfacePage& pageShown, const juce::String& name)
    : juce::TextButton (name), model (modelToShow), page (pageShown)
{
    setColour (juce::TextButton::buttonOnColourId, juce::Colours::lightskyblue);
    setColour (juce::TextButton::buttonColourId, faceColour);
}

MappableButton::~MappableButton() = default;

void MappableButton::setMapping (juce::ValueTree node)
{
    controlId = node.getProperty (Tags::cid);

    type.referTo   (node.getPropertyAsValue (Tags::type,  nullptr, false));
    chan.referTo   (node.getPropertyAsValue (Tags::chan,  nullptr, false));
    value1.referTo (node.getPropertyAsValue (Tags::v1,    nullptr, false));
    value2.referTo (node.getPropertyAsValue (Tags::v2,    nullptr, false));
    value.referTo  (node.getPropertyAsValue (Tags::value, nullptr, false));

    updateText();
}

int MappableButton::getIntValue() const  { return value.getValue(); }
int MappableButton::getV1() const        { return value1.getValue(); }
int MappableButton::getV2() const        { return value2.getValue(); }

//==============================================================================
void MappableButton::setVal (int v)
{
    model.editMessageNumber (controlId, v);
    value = v;
    updateText();
}

void MappableButton::setMsgType (int typeByte)
{
    model.editMessageType (controlId, typeByte);

    // Any byte that is not one of the four types reads as a note.
    type = CtType (MappingRules::choiceOfTypeByte (typeByte)).getSlug();
    updateText();
}

void MappableButton::setChan (int channel)
{
    model.editChannel (controlId, channel);
    chan = channel;
    updateText();
}

void MappableButton::setV1 (CtMode mode, CtKind kindOfControl, int v)  { setV1orV2 (mode, kindOfControl, v, 1); }
void MappableButton::setV2 (CtMode mode, CtKind kindOfControl, int v)  { setV1orV2 (mode, kindOfControl, v, 2); }

void MappableButton::setV1orV2 (CtMode mode, CtKind kindOfControl, int v, int which)
{
    // Buttons, and the jog halves while they show a zoom/direction pair, take their HUI
    // function from the button list and keep its pair per control. The knob, fader and
    // jog pair tables hold one pair per function, not per control, and the upload takes
    // those controls' bytes from the map, so they stay as they are.
    const bool pairPerControl = kindOfControl == CtKind::button
                                 || (kindOfControl == CtKind::jogWheel && page.zoomDirectionActive());

    if (mode.isUserDefinedHui() && pairPerControl)
        model.editHuiPairByte (controlId, which, v);

    if (which == 1)
        value1 = v;
    else
        value2 = v;

    updateText();
}

//==============================================================================
void MappableButton::updateText()
{
    const auto text = getLabelText();

    if (label != nullptr)
        label->setText (text, juce::dontSendNotification);
    else
        setButtonText (text);

    // The control was edited or bound to another control of the page: a screen reader
    // that shows it reads its name and message again.
    SurfaceControlAccessibility::tellScreenReaders (*this);
}

juce::String MappableButton::getLabelText()
{
    return ControlLabels::labelOf (model.getWorkingTables(), model.getCurrentMode(), model.getCurrentReference(), kind, controlId,
                                   getIntValue(), getV1(), getV2(), page);
}

ControlTooltips::Message MappableButton::currentMessage() const
{
    return { CtType (getStoredType().toString()), (int) getStoredChan(), getIntValue(), getV1(), getV2() };
}

juce::String MappableButton::getTooltip()
{
    if (! ControlIds::mapped.contains (controlId))
        return isEnabled() ? juce::TextButton::getTooltip()
                           : ControlTooltips::forDisabledControl (controlId, getButtonText(), {});

    auto text = ControlTooltips::forControl (model.getCurrentMode(), controlId, currentMessage(), getLabelText());

    // The first line names the control; the shared jog wheel id gets its half.
    text = nameWithPlace() + text.fromFirstOccurrenceOf ("\n", true, false);

    return isEnabled() ? text : ControlTooltips::forDisabledControl (controlId, getButtonText(), text);
}

//==============================================================================
juce::String MappableButton::nameWithPlace() const
{
    // Only the plain jog wheel shows on two halves under one id. The place must not
    // follow the halves onto a zoom/direction pair, whose names say their half.
    return ControlNames::nameOf (controlId) + (controlId == ControlIds::jogWheel ? placeInName : juce::String());
}

juce::String MappableButton::getControlName()
{
    if (ControlIds::mapped.contains (controlId))
        return nameWithPlace();

    // The surface's own buttons are named by their tooltips.
    return getTooltip().upToFirstOccurrenceOf ("\n", false, false);
}

juce::String MappableButton::getWhatItSends()
{
    if (! ControlIds::mapped.contains (controlId))
        return "Sends nothing";

    return ControlTooltips::whatItSends (model.getCurrentMode(), currentMessage(), getLabelText());
}

juce::String MappableButton::getShownLabel() const
{
    return label != nullptr ? label->getText() : getButtonText();
}

std::unique_ptr<juce::AccessibilityHandler> MappableButton::createAccessibilityHandler()
{
    return SurfaceControlAccessibility::createHandler (*this);
}
