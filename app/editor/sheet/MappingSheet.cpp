// What a mapping sheet shows: the surface as the panel's layout places and labels it,
// and the label of every paged control on every page.

#include "editor/sheet/MappingSheet.h"

#include "editor/surface/MappableButton.h"
#include "editor/surface/SurfaceLayout.h"
#include "mapping/ControlLabels.h"
#include "mapping/MappingRules.h"
#include "model/MappingModel.h"

namespace
{
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));

    juce::String sheetHexByte (int byte)
    {
        return juce::String::formatted ("0x%02X", byte & 0xff);
    }

    /** A control's label and message, read as the selectors read them with the control
        selected on the page where the surface shows it. */
    MappingSheet::Cell cellOfControl (const WorkingTables& tables, CtMode mode, CtRefs refs, const CtMap& map, int id)
    {
        const auto page = SurfacePage().showing (id);
        const auto node = map.getControlById (id);
        const int kind = MappingRules::kindForCid (id);

        MappingSheet::Cell cell;
        cell.controlId = id;
        cell.label = ControlLabels::labelOf (tables, mode, refs, kind, node, page);

        if (mode.isHui())
        {
            const int first = node.getProperty (Tags::v1), second = node.getProperty (Tags::v2);
            const int choice = mode.isUserDefinedHui() ? MappingRules::huiFunctionOfPair (kind, first, second, page)
                                              : MappingRules::choiceOfValue (tables, mode, kind, (int) node.getProperty (Tags::value), page);
            const auto function = choice >= 0 ? MappingRules::choiceText (mode, kind, choice, MappingRules::getMsgType (tables, mode, id), page).trim() : juce::String();

            cell.message = sheetHexByte (first) + dot + sheetHexByte (second);
            cell.function = function != cell.label.trim() ? function : juce::String();
            return cell;
        }

        const int type = MappingRules::getMsgType (tables, mode, id);
        const int selection = MappingRules::choiceOfTypeByte (type);
        const int number = MappingRules::messageNumberOf (tables, mode, id);

        cell.message = juce::String (MappingRules::messageTypeChoices[(size_t) selection].data()) + dot + "ch " + juce::String (MappingRules::getChan (tables, mode, id));

        // Notes and controllers have numbers (a pitch bend has none); a name of dashes names nothing.
        if (selection <= 1)
        {
            const auto name = MappingRules::choiceText (mode, kind, number, type, page).trim();
            cell.function = juce::String (number) + (name.containsOnly ("-") ? juce::String() : "  " + name);
        }

        return cell;
    }
}

juce::String MappingSheet::nameOfCurrentMap (const MappingModel& model)
{
    const auto file = model.getFileOfCurrentMap();
    const auto mode = model.getCurrentMode();

    if (file != juce::File())
        return file.getFileName();

    // The fixed modes' maps cannot be edited; a user-defined one without a file may be.
    return mode.isUserDefined() ? mode.getName() + " map, not saved" : mode.getName() + " factory map";
}

MappingSheet MappingSheet::ofCurrentMap (const MappingModel& model, const juce::String& mapName, const juce::Time& date)
{
    MappingSheet sheet;
    sheet.mapName = mapName;
    sheet.dateText = date.formatted ("%Y-%m-%d");
    sheet.mode = model.getCurrentMode();
    sheet.refs = model.getCurrentReference();

    // The map as the surface shows it on its first page: regenerated from the working
    // tables, which hold the user's edits, in a copy, so that the model's own map stays
    // as the editor last regenerated it, on the page the editor shows.
    const auto map = model.regeneratedCopyOfCurrentMap (SurfacePage());
    sheet.readSurface (model.getWorkingTables(), map);

    const auto cellOf = [&] (int id) { return cellOfControl (model.getWorkingTables(), sheet.mode, sheet.refs, map, id); };

    for (int layer = 0; layer < SurfaceSlots::numLayers; ++layer)
        for (int p = 0; p < SurfaceSlots::channelsPerLayer; ++p)
            sheet.channelButtons[(size_t) layer][(size_t) p] = cellOf (ControlIds::channelButton (layer, p));

    for (int bank = 0; bank < 2; ++bank)
    {
        for (int p = 0; p < SurfaceSlots::knobsPerBank; ++p)
        {
            sheet.knobs[(size_t) bank][(size_t) p] = cellOf (ControlIds::knobsOfBank (bank == 1).first + p);
            sheet.belowKnobs[(size_t) bank][(size_t) p] = cellOf (ControlIds::belowKnobsOfBank (bank == 1).first + p);
        }
    }

    // No zoom/direction button, then buttons 1 or 2 (one pair), then 3 or 4 (the other).
    const int zoomOfRow[3] = { 0, 1, 3 };

    for (int row = 0; row < 3; ++row)
        for (int half = 0; half < 2; ++half)
            sheet.jogHalves[(size_t) row][(size_t) half] = cellOf (ControlIds::jogHalf (zoomOfRow[row], half));

    return sheet;
}

void MappingSheet::readSurface (const WorkingTables& tables, const CtMap& map)
{
    using namespace SurfaceLayout;

    // The surface on its first page (layer 1, knobs 1-4, the plain jog wheel), whatever
    // page the editor is on, placed where the panel places the view.
    const SurfacePage firstPage;
    const auto top = (float) viewTopInPanel;

    const auto labelOfSlot = [&] (int slot)
    {
        const int id = controlIdOn (slot, firstPage);
        return ControlLabels::labelOf (tables, mode, refs, controlSlots()[(size_t) slot].drawnAs, map.getControlById (id), firstPage);
    };

    // In the view's order of children: the captions, then the controls above them.
    for (const int index : captionCreationOrder())
    {
        const auto& caption = captions()[(size_t) index];
        SurfaceItem item;
        item.bounds = caption.bounds.toFloat().translated (0.0f, top);
        item.text = caption.labelOfSlot >= 0 ? labelOfSlot (caption.labelOfSlot) : juce::String (caption.text);
        item.textColour = captionTextColour;
        item.fontHeight = captionFontHeight;
        surface.push_back (item);
    }

    // A control without a caption shows its label on itself once it is bound to one of
    // the device's controls; the others keep the drawing's text. The colours are the
    // on-screen controls' own, and the look-and-feel's that a view without a parent uses.
    const auto& look = juce::LookAndFeel::getDefaultLookAndFeel();

    for (int slot = 0; slot < SurfaceSlots::numSlots; ++slot)
    {
        const auto& control = controlSlots()[(size_t) slot];
        const bool labelledHere = ControlIds::mapped.contains (controlIdOn (slot, firstPage)) && captionShowingLabelOf (slot) < 0;

        SurfaceItem item;
        item.bounds = control.bounds.toFloat().translated (0.0f, top);
        item.isControl = true;
        item.text = labelledHere ? labelOfSlot (slot) : juce::String (control.placeholder);
        item.enabled = control.enabled;
        item.fill = MappableButton::faceColour;
        item.outline = look.findColour (juce::ComboBox::outlineColourId);
        item.textColour = look.findColour (juce::TextButton::textColourOffId);
        item.fontHeight = juce::jmin (16.0f, item.bounds.getHeight() * 0.6f);   // the look-and-feel's button font
        surface.push_back (item);
    }
}

juce::String MappingSheet::getTitle() const
{
    return "Dorren Zave mapping sheet: " + mode.getName();
}
