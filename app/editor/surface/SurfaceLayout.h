#pragma once

// The layout of the Dorren Zave's panel as data: for every on-screen control (slot) where
// it sits, how it is drawn, what it shows before a label replaces its text and which
// control id it carries on a page; for every caption its text, its place and the control
// whose label it shows. The surface view builds and places itself from these tables, the
// mapping sheet draws the device's picture from them, and the tests read them.

#include <juce_graphics/juce_graphics.h>

#include "editor/surface/SurfaceSlots.h"
#include "mapping/ControllerMap.h"
#include "mapping/SurfacePage.h"

namespace SurfaceLayout
{
    //==============================================================================
    // Horizontal positions of the controls and captions that line up in rows, in the
    // view's pixels. They were worked out from the device's panel drawing in single
    // precision (the knob row's start in double) and are cut to whole pixels, toward
    // zero, when a control is placed: the sums below must stay as they are, or a control
    // moves by a pixel.

    /** The drawing's origin lies 20 pixels to the left of the view's. */
    constexpr float fromDrawing (float x) noexcept      { return x + 20.0f; }

    constexpr float knobPitch  = 94.428574f;    // 661 / 7
    constexpr float layerPitch = 70.821426f;    // 991.5 / 14

    constexpr float mainKnobLeft      = fromDrawing (94.428574f) + 7.4642868f;
    constexpr float belowMainKnobLeft = mainKnobLeft + 2.25f;
    constexpr float firstKnobLeft     = (float) ((double) fromDrawing (236.07143f) + 20.714287);
    constexpr float firstBelowKnobLeft = firstKnobLeft + 1.5f;
    constexpr float leftJogHalfLeft   = fromDrawing (379.32858f);
    constexpr float rightJogHalfLeft  = leftJogHalfLeft + 45.6f - 1.0f;
    constexpr float belowJogLeft      = fromDrawing (377.71429f) + 1.8642883f;
    constexpr float firstLayerLeft    = fromDrawing (188.85715f) + 32.714287f;

    /** The left edge of the n-th of a row of evenly spaced controls, summed pitch by pitch
        as the drawing sums it. */
    constexpr float inRow (float first, float pitch, int n) noexcept
    {
        float x = first;
        for (int i = 0; i < n; ++i)
            x += pitch;
        return x;
    }

    constexpr float knobLeft (int position) noexcept        { return inRow (firstKnobLeft, knobPitch, position); }
    constexpr float belowKnobLeft (int position) noexcept   { return inRow (firstBelowKnobLeft, knobPitch, position); }
    constexpr float layerLeft (int layer) noexcept          { return inRow (firstLayerLeft, layerPitch, layer); }

    // The captions' left edges, from the controls they name.
    constexpr float knobCaptionLeft (int position) noexcept        { return knobLeft (position) + 1.0f; }
    constexpr float belowKnobCaptionLeft (int position) noexcept   { return belowKnobLeft (position) - 0.5f; }
    constexpr float layerCaptionLeft (int layer) noexcept          { return layerLeft (layer) - 11.0f; }
    constexpr float mainKnobCaptionLeft      = mainKnobLeft + 14.25f;
    constexpr float belowMainKnobCaptionLeft = belowMainKnobLeft + 12.0f;
    constexpr float jogCaptionLeft           = rightJogHalfLeft - 25.5f;
    constexpr float enterCaptionLeft         = jogCaptionLeft;

    //==============================================================================
    // In the editor panel's pixels: where the panel puts the view, and the fader's track,
    // which the panel paints on the device's body under the fader.

    constexpr int viewTopInPanel = 64;
    constexpr float faderTrackX = fromDrawing (141.42857f);
    constexpr float faderTrackTop = 276.0f, faderTrackBottom = 521.0f;

    //==============================================================================
    /** What a slot shows: which of the device's controls, or which of the surface's own
        buttons, and so which control id it carries on a page. */
    enum class Shows
    {
        knob,               // a knob of the bank shown, by position 0..3
        belowKnob,          // the button below it
        layerButton,        // the surface's layer buttons 1..5, by layer 0..4
        mainKnob,
        belowMainKnob,
        bankButton,         // "(5-8)", the surface's own knob bank toggle
        transport,          // the transport and channel-strip buttons 41..53, by position
        lockButton,         // the surface's own
        fader,
        faderTouch,
        channelButton,      // of the layer shown, by position 0..7
        rightColumn,        // by position 0..5
        nothing,            // "Master": part of the drawing, no control of the device
        zoomDirectionButton,// the surface's own, by number 0..3
        jogHalf,            // by half, 0 left and 1 right
        belowJog,
    };

    /** One on-screen control. */
    struct ControlSlot
    {
        Shows shows;
        int position;                       // within what it shows (the layer, the half ...); 0 for a single control
        CtKind::ID drawnAs;                 // how the look-and-feel draws it
        juce::Rectangle<int> bounds;        // in the view
        const char* placeholder;            // its text until a label replaces it, or for good
        bool enabled;
    };

    /** Captions are drawn in black at 15 pixels, centred in their bounds. */
    constexpr float captionFontHeight = 15.0f;
    inline const juce::Colour captionTextColour { 0xff000000 };

    /** One caption: a fixed name, or the place where a control's label shows. */
    struct Caption
    {
        const char* text;                   // until a label replaces it, or for good
        juce::Rectangle<int> bounds;        // in the view
        int labelOfSlot;                    // the slot whose label it shows; -1 for a fixed name
    };

    constexpr int numCaptions = 22;

    /** Slot by slot, 0..53 (SurfaceSlots.h names them). */
    const std::array<ControlSlot, SurfaceSlots::numSlots>& controlSlots();
    /** Caption by index, 0..21. */
    const std::array<Caption, numCaptions>& captions();
    /** The order in which the view makes its captions, and so their order among its children. */
    const std::array<int, numCaptions>& captionCreationOrder();

    /** The control id a slot carries on the page: a mapped control 1..87, one of the
        surface's own buttons (100 up), or 0 for a slot that shows nothing. */
    int controlIdOn (int slot, SurfacePage page) noexcept;
    /** The caption that shows the slot's label, or -1 when the control shows it itself. */
    int captionShowingLabelOf (int slot) noexcept;

    /** The text a slot (or the caption that shows its label) is drawn with before a
        control is bound to it and its label replaces the text ("<<", "Loop", "REC.1",
        "tagKno1" ...): placeholders of the panel drawing, not the names of the device's
        controls (ControlNames has those). Empty for a slot without one, or one that keeps
        its text. */
    juce::String placeholderTextOf (int slot);
}
