// The surface on a mapping sheet: the device as the panel's layout (SurfaceLayout.h) draws it,
// its controls at their places with their labels, scaled to the page. Every text is set at 7 points:
// a control's label inside its control (on two lines where it needs them), a caption
// moved the least it takes to stand clear of every control and caption.

#include "editor/sheet/MappingSheet.h"
#include "editor/sheet/MappingSheetStyle.h"
#include "editor/surface/SurfaceLayout.h"

using namespace MappingSheetStyle;

namespace
{
    /** The part of the editor's device body that holds controls and captions, in the
        editor's pixels: the body less the empty band above the knobs and some of its rim. */
    const Area surfaceBody (24.0f, 80.0f, 653.0f, 487.0f);
    using SurfaceLayout::faderTrackX, SurfaceLayout::faderTrackTop, SurfaceLayout::faderTrackBottom;

    /** Offsets (editor pixels) a caption may move by, cheapest first: the less it moves,
        the better, and up or down before sideways. */
    const std::vector<juce::Point<float>>& captionMoves()
    {
        static const auto moves = []
        {
            std::vector<juce::Point<float>> all;
            for (int dy = -30; dy <= 30; ++dy)
                for (int dx = -40; dx <= 40; ++dx)
                    all.push_back ({ (float) dx, (float) dy });

            const auto cost = [] (juce::Point<float> p) { return std::abs (p.x) * 2.0f + std::abs (p.y); };
            std::stable_sort (all.begin(), all.end(), [&] (auto a, auto b) { return cost (a) < cost (b); });
            return all;
        }();
        return moves;
    }

    /** Where a caption of the size stands, near its place in the editor, clear of the
        controls and the captions placed before it, inside the body; its own place when
        none is clear. */
    Area placeCaption (Area wanted, const std::vector<Area>& taken)
    {
        for (const auto move : captionMoves())
        {
            const auto candidate = wanted + move;

            if (surfaceBody.reduced (4.0f).contains (candidate)
                 && std::none_of (taken.begin(), taken.end(), [&] (const Area& a) { return a.intersects (candidate); }))
                return candidate;
        }

        return wanted;
    }
}

namespace
{
    /** The control made as wide as wanted, about its middle, as far as the controls
        beside it (at its height) and the body's rim leave room. */
    Area widenedInto (Area control, float wantedWidth, const std::vector<Area>& controls)
    {
        constexpr float gap = 2.0f;
        float left = surfaceBody.getX() + 4.0f, right = surfaceBody.getRight() - 4.0f;

        for (const auto& other : controls)
        {
            if (other == control || other.getBottom() <= control.getY() || other.getY() >= control.getBottom())
                continue;

            if (other.getRight() <= control.getX())
                left = juce::jmax (left, other.getRight() + gap);
            else if (other.getX() >= control.getRight())
                right = juce::jmin (right, other.getX() - gap);
        }

        const float width = juce::jmin (wantedWidth, right - left);
        const float x = juce::jlimit (left, right - width, control.getCentreX() - width / 2.0f);
        return control.withX (x).withWidth (width);
    }
}

namespace
{
    /** Editor pixels to millimetres on the page, the body's corner at the area's corner. */
    struct SurfaceScale
    {
        SurfaceScale (Area pageArea)
            : area (pageArea),
              scale (juce::jmin (pageArea.getWidth() / surfaceBody.getWidth(), pageArea.getHeight() / surfaceBody.getHeight()))
        {}

        Area place (juce::Rectangle<float> r) const
        {
            return Area (area.getX() + (r.getX() - surfaceBody.getX()) * scale, area.getY() + (r.getY() - surfaceBody.getY()) * scale,
                         r.getWidth() * scale, r.getHeight() * scale);
        }

        Area area;
        float scale;
    };

    void drawBodyAndFaderTrack (SheetCanvas& canvas, const SurfaceScale& s)
    {
        canvas.fillRoundedRectangle (s.place (surfaceBody), 15.0f * s.scale, bodyFill);
        canvas.strokeRoundedRectangle (s.place (surfaceBody), 15.0f * s.scale, 2.0f * s.scale, bodyEdge);
        const auto track = s.place ({ faderTrackX, faderTrackTop, 0.0f, faderTrackBottom - faderTrackTop });
        canvas.drawLine ({ track.getX(), track.getY(), track.getX(), track.getBottom() }, 3.0f * s.scale, juce::Colours::darkgrey);
    }

    /** The controls where the editor has them; one whose label is too wide for it at
        7 points grows sideways into the room beside it, as far as the label needs.
        Returns where each control ended up, in the editor's pixels. */
    std::vector<Area> drawControls (SheetCanvas& canvas, const std::vector<MappingSheet::SurfaceItem>& surface, const SurfaceScale& s)
    {
        std::vector<Area> controls;
        for (const auto& item : surface)
            if (item.isControl)
                controls.push_back (item.bounds);

        const auto padding = juce::Point<float> (0.3f, 0.2f);
        size_t index = 0;

        for (const auto& item : surface)
        {
            if (! item.isControl)
                continue;

            const float alpha = item.enabled ? 1.0f : 0.5f;   // as the look-and-feel shows disabled buttons
            const auto text = item.text.trim();
            const auto textStyle = style (smallSize, false, item.textColour.withMultipliedAlpha (alpha), juce::Justification::centred, 2);
            auto& bounds = controls[index++];

            const float needed = canvas.fittedWidth (text, textStyle, bounds.getHeight() * s.scale - 2.0f * padding.y) / s.scale
                               + 2.0f * padding.x / s.scale + 1.0f;
            if (needed > bounds.getWidth())
                bounds = widenedInto (bounds, needed, controls);

            const auto box = s.place (bounds);
            canvas.fillRoundedRectangle (box.reduced (0.5f * s.scale), 6.0f * s.scale, item.fill.withMultipliedAlpha (alpha));
            canvas.strokeRoundedRectangle (box.reduced (0.5f * s.scale), 6.0f * s.scale, 1.0f * s.scale, item.outline.withMultipliedAlpha (alpha));
            canvas.drawText (text, box.reduced (padding.x, padding.y), textStyle);
        }

        return controls;
    }

    /** The captions, each moved the least it takes to stand clear of the controls and
        of the captions placed before it. */
    void drawCaptions (SheetCanvas& canvas, const std::vector<MappingSheet::SurfaceItem>& surface,
                       const std::vector<Area>& controls, const SurfaceScale& s)
    {
        std::vector<Area> taken;
        for (const auto& bounds : controls)
            taken.push_back (bounds.expanded (1.0f));

        for (const auto& item : surface)
        {
            if (item.isControl || item.text.trim().isEmpty())
                continue;

            const auto captionStyle = style (smallSize, false, item.textColour);
            const float margin = 0.25f / s.scale;
            const auto text = item.text.trim();
            const float width = canvas.textWidth (text, captionStyle) / s.scale + 2.0f * margin;
            const float height = SheetCanvas::inkHeightPerEm * smallSize / s.scale + 2.0f * margin;
            const auto spot = placeCaption (Area (width, height).withCentre (item.bounds.getCentre()), taken);
            taken.push_back (spot);

            // On the body's colour, so that the fader's track does not run through the word.
            canvas.fillRoundedRectangle (s.place (spot), 0.0f, bodyFill);
            canvas.drawText (text, s.place (spot), captionStyle);
        }
    }
}

void MappingSheet::drawSurface (SheetCanvas& canvas, juce::Rectangle<float> area) const
{
    const SurfaceScale scale (area);
    drawBodyAndFaderTrack (canvas, scale);
    const auto controls = drawControls (canvas, surface, scale);
    drawCaptions (canvas, surface, controls, scale);   // last, so that no control covers one
}
