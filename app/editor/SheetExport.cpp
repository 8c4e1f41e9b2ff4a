#include "editor/SheetExport.h"

#include "editor/SheetFiles.h"

#include <tarvo_gui/tarvo_gui.h>

void SheetExport::chooseFileAndExport (juce::Component* associatedComponent)
{
    const auto file = tarvo::dialogs().chooseFileToSave (commandName, juce::File(), "*.pdf;*.png", true);

    if (! file)
        return;

    // Named after the map (its file, else its mode), not after the sheet's own file.
    const auto sheet = MappingSheet::ofCurrentMap (MappingSheet::nameOfCurrentMap(), juce::Time::getCurrentTime());
    const auto written = SheetFiles::write (sheet, *file);

    if (written.failed())
        tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, commandName, written.getErrorMessage(), associatedComponent);
}
