#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/surface/MixerSection.h"
#include "editor/surface/PanelState.h"

class MappingModel;

/** The picture of the control surface and what is selected on it: the surface view
    (MixerSection), the panel's state (PanelState: the page the surface is on, the
    selection, test mode) and the rules by which a click selects a control and pages
    the surface (SurfaceSelection.cpp), which Learn follows too.

    The panel adds the surface view to itself, places it and hears its clicks; the
    attribute selectors read the selection from here. */
class SurfaceSelection
{
public:
    explicit SurfaceSelection (MappingModel& modelToShow);

    /** The page, the selection and test mode; the panel's own. */
    PanelState& getState() noexcept                 { return state; }
    const PanelState& getState() const noexcept     { return state; }
    /** The surface view: every control of the device. */
    MixerSection& getSurface() noexcept             { return surface; }

    /** The surface control whose id is the selected one; null when none is selected. */
    MappableButton* getSelectedControl();

    /** Selects and pages for a clicked control: every other control goes dark, the
        surface pages where the control asks it to, and the control that ends up
        selected lights and takes the keyboard focus. */
    void select (MappableButton& clicked);
    /** Learn: pages the surface (layer, knob bank, zoom/direction) to where it shows the
        id, then selects the control as a click on it would. False when no control of the
        surface shows the id. */
    bool selectShowing (int id);

    /** Lights the buttons that show the surface's page: the active layer, the (5-8) bank
        while it shows, the active zoom/direction button. */
    void lightPagingState();

    /** The jog half opposite to the one last selected: while both show the plain jog
        wheel, an edit through one half is an edit through the other. */
    MappableButton* oppositeJogHalf();

private:
    MappingModel& model;
    PanelState state;   // before the surface, which reads its page
    MixerSection surface { model, state.page };

    /** Switches every control of the surface off, without notification. */
    void switchAllOff();
    /** Sets the toggle state without notification; a control switched on takes the keyboard focus. */
    void lightAndFocus (MappableButton* control, bool on);
    /** Pages the surface to where it shows the id, as a user's clicks would. */
    void pageTo (int id);

    // Selection and paging, one step per kind of control clicked. Each returns the
    // control that ends up selected.
    MappableButton* selectAndPage (MappableButton& clicked);
    MappableButton* selectChannelButton (MappableButton& button);
    MappableButton* showLayer (int layer);
    MappableButton* toggleKnobBank (MappableButton& bankButton);
    MappableButton* selectKnobAreaControl (MappableButton& control);
    MappableButton* toggleZoomDirection (MappableButton& button);
    MappableButton* selectJogWheel (MappableButton& half);
    MappableButton* selectJogPairHalf (MappableButton& half);

    JUCE_DECLARE_NON_COPYABLE (SurfaceSelection)
};
