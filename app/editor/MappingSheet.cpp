// What a mapping sheet shows: the surface as the editor's own view lays it out and
// labels it, and the label of every paged control on every page.

#include "editor/MappingSheet.h"

#include "editor/MixerSection.h"
#include "mapping/Arrays.h"
#include "mapping/ControlLabels.h"
#include "model/This.h"

namespace
{
    /** Where the editor's panel puts the surface view. */
    constexpr float surfaceTop = 64.0f;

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
        const int kind = Defa::kindForCid (id);

        MappingSheet::Cell cell;
        cell.controlId = id;
        cell.label = ControlLabels::labelOf (tables, mode, refs, kind, node, page);

        if (mode.isHui())
        {
            const int first = node.getProperty (Tags::v1), second = node.getProperty (Tags::v2);
            const int choice = mode.isUdHui() ? Defa::V1V2ToFnIndx (kind, first, second, page)
                                              : Defa::selForval2 (tables, mode, kind, (int) node.getProperty (Tags::value), page);
            const auto function = choice >= 0 ? Defa::getName3 (mode, kind, choice, Defa::getMsgType (tables, mode, id), page).trim() : juce::String();

            cell.message = sheetHexByte (first) + dot + sheetHexByte (second);
            cell.function = function != cell.label.trim() ? function : juce::String();
            return cell;
        }

        const int type = Defa::getMsgType (tables, mode, id);
        const int selection = Defa::selForMsgType (type);
        const int number = Defa::getMsVal (tables, mode, id);

        cell.message = juce::String (Defa::msgTypes[(size_t) selection].data()) + dot + "ch " + juce::String (Defa::getChan (tables, mode, id));

        // Notes and controllers have numbers (a pitch bend has none); a name of dashes names nothing.
        if (selection <= 1)
        {
            const auto name = Defa::getName3 (mode, kind, number, type, page).trim();
            cell.function = juce::String (number) + (name.containsOnly ("-") ? juce::String() : "  " + name);
        }

        return cell;
    }
}

juce::String MappingSheet::nameOfCurrentMap (const Stavik& model)
{
    const auto file = model.getFileOfCurrentMap();
    const auto mode = model.getCurrentCtMode();

    if (file != juce::File())
        return file.getFileName();

    // The fixed modes' maps cannot be edited; a user-defined one without a file may be.
    return mode.isUsdf() ? mode.getName() + " map, not saved" : mode.getName() + " factory map";
}

MappingSheet MappingSheet::ofCurrentMap (Stavik& model, const juce::String& mapName, const juce::Time& date)
{
    MappingSheet sheet;
    sheet.mapName = mapName;
    sheet.dateText = date.formatted ("%Y-%m-%d");

    // The view regenerates the map as it binds its controls, so the labels below are
    // read from the map the editor shows.
    sheet.readSurface (model);

    const auto map = model.getCurrentMap();
    sheet.mode = model.getCurrentCtMode();
    sheet.refs = model.getCurrentCtRefs();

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

void MappingSheet::readSurface (Stavik& model)
{
    // The surface on its first page (layer 1, knobs 1-4, the plain jog wheel), whatever
    // page the editor is on.
    const SurfacePage firstPage;
    MixerSection view (model, firstPage);
    view.setBounds (0, (int) surfaceTop, 901, 500);

    // In the view's child order: the captions, then the controls above them.
    for (auto* child : view.getChildren())
    {
        SurfaceItem item;
        item.bounds = child->getBounds().toFloat().translated (0.0f, surfaceTop);

        if (auto* control = dynamic_cast<MappableButton*> (child))
        {
            item.isControl = true;
            item.text = control->getButtonText();
            item.enabled = control->isEnabled();
            item.fill = control->findColour (juce::TextButton::buttonColourId);
            item.outline = control->findColour (juce::ComboBox::outlineColourId);
            item.textColour = control->findColour (juce::TextButton::textColourOffId);
            item.fontHeight = juce::jmin (16.0f, item.bounds.getHeight() * 0.6f);   // the look-and-feel's button font
        }
        else if (auto* caption = dynamic_cast<juce::Label*> (child))
        {
            item.text = caption->getText();
            item.textColour = caption->findColour (juce::Label::textColourId);
            item.fontHeight = caption->getFont().getHeight();
        }
        else
        {
            continue;
        }

        surface.push_back (item);
    }
}

juce::String MappingSheet::getTitle() const
{
    return "Dorren Zave mapping sheet: " + mode.getName();
}
