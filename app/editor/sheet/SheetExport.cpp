#include "editor/sheet/SheetExport.h"

#include "editor/sheet/SheetFiles.h"
#include "model/MappingModel.h"

#include <tarvo_gui/tarvo_gui.h>

namespace
{
    /** The name the user typed, with ".pdf" (the first the chooser lists) when it has no
        extension of its own, as Save File adds ".vexa". */
    juce::File withSheetExtension (const juce::File& chosen)
    {
        return chosen.hasFileExtension ({}) ? chosen.withFileExtension (".pdf") : chosen;
    }

    /** Where the chooser opens: beside the current map's file, named after it, else in the
        folder the user went to last. */
    juce::File sheetChooserStart (MappingModel& model)
    {
        const auto mapFile = model.getFileOfCurrentMap();

        if (mapFile.getParentDirectory().isDirectory())
            return mapFile.withFileExtension (".pdf");

        return model.getLastFolder();
    }
}

void SheetExport::chooseFileAndExport (MappingModel& model, juce::Component* associatedComponent)
{
    const auto chosen = tarvo::dialogs().chooseFileToSave (commandName, sheetChooserStart (model), "*.pdf;*.png", true);

    if (! chosen)
        return;

    const auto file = withSheetExtension (*chosen);
    model.setLastFolder (file.getParentDirectory());

    // The chooser warned about the name typed, not about the one with ".pdf" added.
    if (file != *chosen && file.exists()
         && ! tarvo::dialogs().askOkCancel (tarvo::AlertStyle::warning, commandName,
                                            file.getFileName() + " already exists. Replace it?", associatedComponent))
        return;

    // Named after the map (its file, else its mode), not after the sheet's own file.
    const auto sheet = MappingSheet::ofCurrentMap (model, MappingSheet::nameOfCurrentMap (model), juce::Time::getCurrentTime());
    const auto written = SheetFiles::write (sheet, file);

    if (written.failed())
        tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, commandName, written.getErrorMessage(), associatedComponent);
}
