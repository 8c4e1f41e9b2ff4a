#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/surface/MappableButton.h"
#include "editor/surface/SurfaceLayout.h"

class MappingModel;

/** The picture of the Dorren Zave's control surface: 54 on-screen controls in the
    arrangement of the device's panel and 22 caption labels.

    Controls are addressed by slot (0..53, creation order), captions by index (0..21).
    setButtonTypes() binds every control to its control id, kind and the control entry
    of the current map, following the page it is given (layer of the channel buttons,
    knob bank, zoom/direction of the jog wheel). The editor panel listens to the
    controls and handles every click; the view itself keeps no state and paints nothing
    (the panel paints the device's body behind it). SurfaceSlots.h names the slots;
    SurfaceLayout.h says where each control and caption sits and what it shows. */
class MixerSection : public juce::Component
{
public:
    static constexpr int numControls = SurfaceSlots::numSlots;
    static constexpr int numCaptions = SurfaceLayout::numCaptions;

    /** The surface shows the current map of the model on the page it is given (the
        panel's, which selection and paging change); both outlive it. */
    MixerSection (MappingModel& modelToShow, const SurfacePage& pageShown);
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

    /** The text a slot (or its caption) shows before its label replaces it
        (SurfaceLayout::placeholderTextOf). */
    static juce::String placeholderTextOf (int slot)   { return SurfaceLayout::placeholderTextOf (slot); }

private:
    /** A group for screen readers, "Control surface"; its captions are read as the
        descriptions of their controls, not by themselves. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The surface's own buttons (layers, bank, lock, zoom/direction) carry ids without a mapping. */
    void giveUnmappedIds();
    /** Binds every control of the device to the id its slot shows on the current page. */
    void bindMappedControls();
    void bind (int slot, int id, CtKind kind, int captionIndex = -1);

    MappingModel& model;
    const SurfacePage& page;
    std::array<std::unique_ptr<MappableButton>, numControls> controls;
    std::array<std::unique_ptr<juce::Label>, numCaptions> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSection)
};
