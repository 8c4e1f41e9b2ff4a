#pragma once

#include "Subcommand.h"

#include "model/This.h"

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

    /** Ends the application model when the subcommand ends. The tool never writes the
        settings file (see main), so this only frees it. */
    struct ModelLifetime
    {
        ~ModelLifetime() { Stavik::deleteInstance(); }
    };

    /** The application model with the file loaded as the editor's "Load File" leaves it
        (the current map regenerated from the working tables the file filled) and the
        trigger mode set; null when the file does not load, after printing to standard error
        what the editor's alert shows: the title, the file's path and the reason. */
    Stavik* loadMapping (const MappingSource& source);
}
