// The user's work: saving and loading mapping files, undo and redo, the label that
// names the current map's file, and the question about unsaved maps before the end.

#include "editor/panel/UserWorkKeeper.h"

#include <tarvo_gui/tarvo_gui.h>

#include "editor/dialogs/UnsavedChangesQuestion.h"
#include "model/MappingModel.h"

namespace
{
    constexpr const char* extension = ".vexa";

    /** The name the user typed, with ".vexa" when it has no extension of its own: the
        Load chooser lists only "*.vexa". */
    juce::File withMappingExtension (const juce::File& chosen)
    {
        return chosen.hasFileExtension ({}) ? chosen.withFileExtension (extension) : chosen;
    }

    /** Where a chooser opens: beside the current map's file, else the last folder used. */
    juce::File mappingChooserStart (const MappingModel& model)
    {
        const auto file = model.getFileOfCurrentMap();
        return file.getParentDirectory().isDirectory() ? file : model.getLastFolder();
    }
}

//==============================================================================
UserWorkKeeper::UserWorkKeeper (MappingModel& modelToEdit, juce::Component& panelToCentreOn, std::function<void()> showCurrentMapInPanel)
    : model (modelToEdit), panel (panelToCentreOn), showCurrentMap (std::move (showCurrentMapInPanel))
{
}

void UserWorkKeeper::addTo (juce::Component& parent)
{
    parent.addAndMakeVisible (fileLabel);
    fileLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    fileLabel.setJustificationType (juce::Justification::centredLeft);
    fileLabel.setMinimumHorizontalScale (0.6f);
}

bool UserWorkKeeper::saveMapping()
{
    const auto chosen = tarvo::dialogs().chooseFileToSave ("Save Mapping", mappingChooserStart (model), "*.vexa", true);

    if (! chosen)
        return false;

    const auto file = withMappingExtension (*chosen);
    model.setLastFolder (file.getParentDirectory());

    // The chooser warned about the name typed, not about the one with ".vexa" added.
    if (file != *chosen && file.exists()
         && ! tarvo::dialogs().askOkCancel (tarvo::AlertStyle::warning, "Save Mapping",
                                            file.getFileName() + " already exists. Replace it?", &panel))
        return false;

    juce::String reason;
    const auto result = model.saveCurrentMapping (file, reason);

    if (result.failed())
    {
        showFileFailure (result.getErrorMessage(), file, reason);
        return false;
    }

    showFileOfCurrentMap();
    return true;
}

void UserWorkKeeper::loadMapping()
{
    if (const auto file = tarvo::dialogs().chooseFileToOpen ("Load Mapping", mappingChooserStart (model), "*.vexa"))
    {
        model.setLastFolder (file->getParentDirectory());
        openMappingFile (*file);
    }
}

void UserWorkKeeper::openMappingFile (const juce::File& file)
{
    // The map the file replaces may hold the user's work: ask first, as at the end.
    if (! okToReplaceMapOf (file))
        return;

    auto result = juce::Result::ok();
    juce::String reason;

    // A failed load changes nothing, so it leaves no step to undo.
    model.performChange ("Load " + file.getFileName(), [&] { result = model.openFile (file, reason); });

    if (result.failed())
    {
        showFileFailure (result.getErrorMessage(), file, reason);
        return;
    }

    showCurrentMap();
}

void UserWorkKeeper::showFileFailure (const juce::String& title, const juce::File& file, const juce::String& reason)
{
    tarvo::dialogs().showMessage (tarvo::AlertStyle::warning, title,
                                  file.getFullPathName() + "\n\n" + reason, &panel);
}

//==============================================================================
void UserWorkKeeper::undo()
{
    if (model.undo())
        showCurrentMap();
}

void UserWorkKeeper::redo()
{
    if (model.redo())
        showCurrentMap();
}

void UserWorkKeeper::showFileOfCurrentMap()
{
    const auto file = model.getFileOfCurrentMap();
    fileLabel.setText (file == juce::File() ? juce::String() : "File: " + file.getFileName(), juce::dontSendNotification);
    fileLabel.setTooltip (file.getFullPathName());
    // A screen reader reads the name, then the path; with no file there is nothing to read.
    fileLabel.setDescription (file.getFullPathName());
    fileLabel.setAccessible (file != juce::File());
}

//==============================================================================
bool UserWorkKeeper::okToQuit()
{
    // One question per map: a map saved here may leave the other one still unsaved.
    for (auto mode = model.firstModeWithUnsavedChanges(); mode.getRow() != nullptr;
              mode = model.firstModeWithUnsavedChanges())
    {
        switch (askAboutUnsavedChanges (mode, UnsavedChangesQuestion::beforeQuitting))
        {
            case UnsavedChangesQuestion::save:     if (! saveMapping()) return false; break;
            case UnsavedChangesQuestion::discard:  return true;
            default:                               return false;
        }
    }

    return true;
}

bool UserWorkKeeper::okToReplaceMapOf (const juce::File& file)
{
    const auto mode = model.modeOfMappingFile (file);

    if (! model.hasUnsavedChanges (mode))
        return true;

    switch (askAboutUnsavedChanges (mode, "Save them before " + file.getFileName() + " replaces them?"))
    {
        case UnsavedChangesQuestion::save:     return saveMapping();
        case UnsavedChangesQuestion::discard:  return true;
        default:                               return false;
    }
}

int UserWorkKeeper::askAboutUnsavedChanges (CtMode mode, const juce::String& question)
{
    // The map in question is shown, so that Save File saves it.
    if (model.getCurrentMode().getType() != mode.getType())
    {
        model.setCurrentMode (mode);
        model.setProtocol (mode.getProtocol());
        showCurrentMap();
    }

    UnsavedChangesQuestion dialog (mode.getName() + " (" + PtclName[mode.getProtocol() & 1] + ")", question);

    tarvo::ModalDialogOptions options;
    options.title = UnsavedChangesQuestion::title;
    options.content = &dialog;
    options.dialogOwnsContent = false;
    options.centreAround = &panel;
    options.escapeKeyCloses = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    return tarvo::dialogs().runModal (options);
}
