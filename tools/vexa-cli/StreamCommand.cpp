// vexa-cli stream: the bytes of the editor's mapping upload, in order and without timing,
// or with --smf as a Standard MIDI File that keeps the pauses.

#include "BinaryStandardOutput.h"
#include "HelpText.h"
#include "MappingSource.h"
#include "OutputFile.h"
#include "StandardMidiFile.h"

#include "upload/MappingStream.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    // An empty output means standard output; smf chooses a Standard MIDI File over the raw bytes.
    struct StreamOptions
    {
        MappingSource source;
        std::string output;
        bool smf = false;
    };

    int writeToStandardOutput (const juce::MemoryBlock& bytes)
    {
        // Held for the whole write and flush so that standard output passes the bytes through
        // unchanged while it lives.
        const BinaryStandardOutput bytesUnchanged;
        std::cout.write (static_cast<const char*> (bytes.getData()), (std::streamsize) bytes.getSize());
        std::cout.flush();
        // good() after the flush turns a failed write, such as a closed pipe, into failure.
        return std::cout.good() ? success : failure;
    }

    int writeToFile (const juce::MemoryBlock& bytes, const juce::File& file)
    {
        // Written whole or not at all, and never in place of a folder or a device.
        if (tarvo::WholeFiles::replaceFileWhole (file, bytes.getData(), bytes.getSize()))
            return success;

        std::cerr << "vexa-cli stream: cannot write " << file.getFullPathName() << "\n";
        return failure;
    }

    int stream (const StreamOptions& options)
    {
        // OUT is checked before loading, so a folder or device named OUT fails without the mapping
        // being read.
        if (! options.output.empty())
        {
            if (const auto refusal = refusalOfOutput (fileFromArgument (options.output)); refusal.isNotEmpty())
            {
                std::cerr << "vexa-cli stream: " << refusal << "\n";
                return failure;
            }
        }

        MappingModel model;

        if (! loadMapping (model, options.source))
            return failure;

        // Both forms are built from the same map, working tables and trigger mode, so the MIDI
        // file carries the same messages as the raw bytes, with the pauses as delta times.
        const auto map = model.getCurrentMap();
        const auto bytes = options.smf ? standardMidiFileOf (model.getWorkingTables(), map, model.getTriggerMode())
                                       : MappingStream::bytesOf (model.getWorkingTables(), map, model.getTriggerMode());

        // The path is resolved again from the same string, giving the file that was checked above.
        return options.output.empty() ? writeToStandardOutput (bytes)
                                      : writeToFile (bytes, fileFromArgument (options.output));
    }
}

Subcommand addStreamCommand (CLI::App& parser)
{
    auto options = std::make_shared<StreamOptions>();
    auto* command = parser.add_subcommand ("stream", "write the upload of a mapping file as MIDI bytes");
    command->footer (helpText ({
        "Loads the mapping file as the editor does and writes the bytes of every MIDI message "
        "its upload sends, in order and without timing. With --smf it writes a Standard MIDI "
        "File of the same messages instead, the upload's pauses as delta times (a tick is a "
        "millisecond), for any MIDI file player to send.",
        "OUT is written whole or not at all; a folder, a device or a pipe of that name is "
        "refused and left as it is.",
        "Standard output takes the bytes unchanged on Windows too (no 0A becomes 0D 0A).",
        examples ({ "vexa-cli stream desk.vexa -o desk.bin",
                    "vexa-cli stream desk.vexa --smf -o desk.mid",
                    "vexa-cli stream desk.vexa | xxd | head" }),
        exitStatus ({ { success, "written" },
                      { failure, "the file did not load, or OUT could not be written" },
                      { badCommandLine, "a bad command line" } }) }));

    options->source.addOptionsTo (*command);
    // Optional here, unlike sheet's -o: without it the bytes go to standard output.
    command->add_option ("-o", options->output, "write to the file OUT instead of standard output")->type_name ("OUT");
    command->add_flag ("--smf", options->smf, "write a Standard MIDI File with the upload's pauses, for any MIDI player");

    return { command, [options] { return stream (*options); } };
}

} // namespace vexa::cli
