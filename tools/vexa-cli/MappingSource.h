#pragma once

#include "Subcommand.h"

#include "model/MappingModel.h"

namespace vexa::cli
{
    /** The mapping file and trigger mode that stream and send upload. */
    struct MappingSource
    {
        std::string file;
        bool toggle = false;

        /** FILE.vexa (required), for the subcommands that only read the file. */
        void addFileTo (CLI::App& subcommand);
        /** FILE.vexa (required) and --toggle. */
        void addOptionsTo (CLI::App& subcommand);
    };

    /** Loads the file into the subcommand's own model as the editor's "Load File" leaves
        it (the current map regenerated from the working tables the file filled) and sets
        the trigger mode. False when the file does not load, after printing to standard
        error what the editor's alert shows: the title, the file's path and the reason.
        A subcommand makes its model on its stack; the tool never writes the settings file
        (see main), so the model's end only frees it. */
    bool loadMapping (MappingModel& model, const MappingSource& source);
}
