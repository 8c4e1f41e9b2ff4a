#include "MappingSource.h"


#include <iostream>

namespace vexa::cli
{

void MappingSource::addFileTo (CLI::App& subcommand)
{
    subcommand.add_option ("FILE.vexa", file, "the mapping file, as the editor's \"Save File\" writes it")
        ->required()->type_name ("");
}

void MappingSource::addOptionsTo (CLI::App& subcommand)
{
    addFileTo (subcommand);
    subcommand.add_flag ("--toggle", toggle, "trigger mode \"Toggle\" (the default is \"Trigger\")");
}

bool loadMapping (MappingModel& model, const MappingSource& source)
{
    const auto file = fileFromArgument (source.file);
    juce::String reason;
    const auto loaded = model.openFile (file, reason);

    if (loaded.failed())
    {
        // What the editor's alert says: its title, the file, the reason.
        std::cerr << loaded.getErrorMessage() << ": " << file.getFullPathName() << "\n"
                  << reason << "\n";
        return false;
    }

    // The editor's panel regenerates the map as it resynchronises after loading.
    model.regenerateCurrentMap (SurfacePage());   // on the page the editor opens on
    model.setTriggerMode (source.toggle ? 1 : 0);
    return true;
}

} // namespace vexa::cli
