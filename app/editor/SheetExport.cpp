#include "editor/SheetExport.h"

#include "editor/SheetFiles.h"

#include <tarvo_gui/tarvo_gui.h>

void SheetExport::chooseFileAndExport (juce::Component* associatedComponent)
{
    const auto file = tarvo::dialogs().chooseFileToSave (commandName, juce::File(), "*.pdf;*.png", true);

    if (! file)
        return;

    // The map in the editor has no file of its own; the sheet is named after itself.
    const auto sheet = MappingSheet::ofCurrentMap (file->getFileNameWithoutExtension(), juce::Time::getCurrentTime());
    const auto written = SheetFiles::write (sheet, *file);

    if (written.failed())
        tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, commandName, written.getErrorMessage(), associatedComponent);
}
