// A control's message edited on the surface, written into the working tables of the
// current map's mode. The Mackie-protocol maps and User Define HUI are regenerated from
// those tables, so an edit made only in the control's node would be lost at the next
// regeneration.

#include "model/MappingModelImpl.h"
#include "mapping/MappingRules.h"

namespace
{
    /** The working row that an edit of a control's message changes (the mode's edited
        table); none in a mode whose mapping is fixed. */
    MappingRules::AttrRow* rowEditedIn (WorkingTables& tables, int mode, int id) noexcept
    {
        auto* table = tables.editedTableForMode (mode);
        return table != nullptr ? MappingRules::rowOf (*table, id) : nullptr;
    }
}

void MappingModel::editMessageNumber (int controlId, int number)
{
    const int mode = getCurrentMap().getCtMode();

    if (CtMode (mode).isUserDefinedHui())
    {
        const int row = ControlIds::rowOf (controlId);

        auto& functions = impl->tables.userHuiFunctions;

        if (juce::isPositiveAndBelow (row, (int) functions.size()))
            functions[(std::size_t) row] = number;
    }
    else if (auto* row = rowEditedIn (impl->tables, mode, controlId))
    {
        (*row)[2] = (unsigned char) (number & 0xff);
    }
}

void MappingModel::editMessageType (int controlId, int typeByte)
{
    if (auto* row = rowEditedIn (impl->tables, getCurrentMap().getCtMode(), controlId))
    {
        (*row)[0] = (unsigned char) (typeByte & 0xff);
        (*row)[1] = (unsigned char) (((typeByte << 4) | ((*row)[1] & 0x0f)) & 0xff);
    }
}

void MappingModel::editChannel (int controlId, int channel)
{
    // The channel lives in the low nibble; a number outside 1..16 must not spill into
    // the message type in the high nibble.
    if (auto* row = rowEditedIn (impl->tables, getCurrentMap().getCtMode(), controlId))
        (*row)[1] = (unsigned char) (((channel - 1) & 0x0f) | ((*row)[1] & 0xf0));
}

void MappingModel::editHuiPairByte (int controlId, int which, int byte)
{
    const int row = ControlIds::rowOf (controlId);

    auto& pairs = impl->tables.userHuiButtonPairs;

    if (juce::isPositiveAndBelow (row, (int) pairs.size()))
        pairs[(std::size_t) row][which == 1 ? 0 : 1] = (unsigned char) (byte & 0xff);
}
