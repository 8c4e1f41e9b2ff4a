#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/MappableButton.h"
#include "editor/SurfaceSlots.h"

class Stavik;

/** Horizontal positions on the surface come from these single-precision constants,
    worked out once at start-up from the device's panel drawing and cut to whole pixels
    (toward zero) when bounds are set. */
namespace SurfaceLayout
{
    /** The surface picture sits 20 pixels to the right of the drawing's origin. */
    constexpr float withOfsX (float x) noexcept    { return x + 20.0f; }

    extern const float x_mainKno, x_mainMon, x_kno, x_mon, x_jogL, x_jogR, x_jogD, x_lay;
    extern const float x_kno1, x_kno2, x_kno3, x_kno4;
    extern const float x_mon1, x_mon2, x_mon3, x_mon4;
    extern const float x_lay1, x_lay2, x_lay3, x_lay4, x_lay5;
    extern const float x_tagKno1, x_tagKno2, x_tagKno3, x_tagKno4;
    extern const float x_tagMon1, x_tagMon2, x_tagMon3, x_tagMon4;
    extern const float x_tagLay1, x_tagLay2, x_tagLay3, x_tagLay4, x_tagLay5;
    extern const float x_tagMainKno, x_tagMainMon, x_tagJog, x_tagScrub;
}

/** The picture of the Dorren Zave's control surface: 54 on-screen controls in the
    arrangement of the device's panel and 22 caption labels.

    Controls are addressed by slot (0..53, creation order), captions by index (0..21).
    setButtonTypes() binds every control to its control id, kind and the control entry
    of the current map, following the page it is given (layer of the channel buttons,
    knob bank, zoom/direction of the jog wheel). The editor panel listens to the
    controls and handles every click; the view itself keeps no state and paints nothing
    (the panel paints the device's body behind it). SurfaceSlots.h names the slots. */
class MixerSection : public juce::Component
{
public:
    static constexpr int numControls = SurfaceSlots::numSlots;
    static constexpr int numCaptions = 22;

    /** The surface shows the current map of the model on the page it is given (the
        panel's, which selection and paging change); both outlive it. */
    MixerSection (Stavik& modelToShow, const SurfacePage& pageShown);
    ~MixerSection() override;

    void resized() override;
    /** A screen reader goes through the controls row by row (ReadingOrder.h). */
    std::unique_ptr<juce::ComponentTraverser> createFocusTraverser() override;

    /** Regenerates the current map from the working tables, then binds every control. */
    void setButtonTypes();

    /** The control in a slot, or null outside 0..53. */
    MappableButton* getControl (int slot) const noexcept;
    /** The caption with an index, or null outside 0..21. */
    juce::Label* getCaption (int index) const noexcept;

    /** The text a slot (or the caption attached to it) is drawn with before a control is
        bound to it and its label replaces the text ("<<", "Loop", "REC.1", "tagKno1" ...):
        placeholders of the panel drawing, not the names of the device's controls
        (ControlNames has those). Empty for a slot without one, or one that keeps its text. */
    static juce::String placeholderTextOf (int slot);

private:
    /** A group for screen readers, "Control surface"; its captions are read as the
        descriptions of their controls, not by themselves. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The surface's own buttons (layers, bank, lock, zoom/direction) carry ids without a mapping. */
    void giveUnmappedIds();
    /** Binds every mapped control to the id its slot shows on the current page. */
    void bindMappedControls();
    void bind (int slot, int id, CtKind kind, int captionIndex = -1);

    Stavik& model;
    const SurfacePage& page;
    std::array<std::unique_ptr<MappableButton>, numControls> controls;
    std::array<std::unique_ptr<juce::Label>, numCaptions> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSection)
};
