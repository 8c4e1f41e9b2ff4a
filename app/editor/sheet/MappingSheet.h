#pragma once

#include "editor/sheet/SheetCanvas.h"
#include "mapping/ControllerMap.h"
#include "mapping/WorkingTables.h"

class MappingModel;

/** A mapping sheet: the whole map on one printable page, to keep beside the desk.

    The page shows the surface as the editor draws it (the controls at their places,
    with their labels, the paged controls on their first page), and beside and below it
    the label of every paged control on every page: the channel buttons in all five
    layers, the knobs and the buttons below them in both banks, the jog halves without
    and with each zoom/direction pair. The title names the mode, the file and the date.

    The page is A4 landscape; everything on it lies inside the part that A4 and Letter
    share, with a margin, so it prints whole on either. A sheet is a snapshot of the
    model's current map as the surface shows it, regenerated from the working tables in
    a copy of its own: making one reads the model and changes nothing in it. The picture
    of the surface comes from the panel's layout (SurfaceLayout.h), not from a view. */
class MappingSheet
{
public:
    /** One control on a page of a table: its id, its label ("" where no name exists) and
        what it sends, as the attribute selectors show it when it is selected. */
    struct Cell
    {
        int controlId = 0;
        juce::String label;
        /** The message type and channel, "Note · ch 1"; in the HUI modes the function's
            two bytes, "0x09 · 0x41". */
        juce::String message;
        /** The message number with the function selector's name for it, "50  D(3)  Flip";
            in the HUI modes the function, where it is not the label already. */
        juce::String function;
    };

    /** One on-screen control or caption of the surface, in the editor's pixels. */
    struct SurfaceItem
    {
        juce::Rectangle<float> bounds;
        juce::String text;
        bool isControl = false;
        bool enabled = true;
        juce::Colour fill, outline, textColour;
        float fontHeight = 15.0f;   // the editor's font height in pixels
    };

    static constexpr float pageWidthMm = 297.0f, pageHeightMm = 210.0f;

    /** The sheet of the model's current map. The title names the map (its file's name,
        nameOfCurrentMap()) and the date. */
    static MappingSheet ofCurrentMap (const MappingModel& model, const juce::String& mapName, const juce::Time& date);

    /** The name of the model's current map: the file it last came from or went to, else
        the mode's, "Logic Pro factory map" (a user-defined map without a file: "User
        Define map, not saved"). */
    static juce::String nameOfCurrentMap (const MappingModel& model);

    /** Draws the whole page. */
    void draw (SheetCanvas& canvas) const;

    //==============================================================================
    juce::String getTitle() const;
    /** [layer 0..4][position 0..7] */
    const std::array<std::array<Cell, 8>, 5>& getChannelButtons() const noexcept   { return channelButtons; }
    /** [bank 0..1][position 0..3] */
    const std::array<std::array<Cell, 4>, 2>& getKnobs() const noexcept            { return knobs; }
    const std::array<std::array<Cell, 4>, 2>& getButtonsBelowKnobs() const noexcept { return belowKnobs; }
    /** [0 no zoom/direction button, 1 buttons 1 or 2, 2 buttons 3 or 4][half 0 left, 1 right] */
    const std::array<std::array<Cell, 2>, 3>& getJogHalves() const noexcept        { return jogHalves; }
    const std::vector<SurfaceItem>& getSurface() const noexcept                    { return surface; }

private:
    MappingSheet() = default;

    /** The controls and captions of the surface on its first page, labelled from the map
        and the working tables it was regenerated from. */
    void readSurface (const WorkingTables& tables, const CtMap& map);
    void drawTitle (SheetCanvas&, juce::Rectangle<float> area) const;
    void drawSurface (SheetCanvas&, juce::Rectangle<float> area) const;
    void drawKnobTable (SheetCanvas&, juce::Rectangle<float> area) const;
    void drawJogTable (SheetCanvas&, juce::Rectangle<float> area) const;
    void drawChannelTable (SheetCanvas&, juce::Rectangle<float> area) const;

    CtMode mode;
    CtRefs refs;
    juce::String mapName, dateText;
    std::array<std::array<Cell, 8>, 5> channelButtons;
    std::array<std::array<Cell, 4>, 2> knobs, belowKnobs;
    std::array<std::array<Cell, 2>, 3> jogHalves;
    std::vector<SurfaceItem> surface;
};
