// vexa-cli stream: the bytes of the editor's mapping upload, in order and without timing.

#include "MappingSource.h"

#include "upload/MappingStream.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    struct StreamOptions
    {
        MappingSource source;
        std::string output;
    };

    int writeToStandardOutput (const juce::MemoryBlock& bytes)
    {
        std::cout.write (static_cast<const char*> (bytes.getData()), (std::streamsize) bytes.getSize());
        std::cout.flush();
        return std::cout.good() ? success : failure;
    }

    int writeToFile (const juce::MemoryBlock& bytes, const juce::File& file)
    {
        if (file.replaceWithData (bytes.getData(), bytes.getSize()))
            return success;

        std::cerr << "vexa-cli stream: cannot write " << file.getFullPathName() << "\n";
        return failure;
    }

    int stream (const StreamOptions& options)
    {
        const ModelLifetime modelLifetime;
        auto* model = loadMapping (options.source);

        if (model == nullptr)
            return failure;

        const auto bytes = MappingStream::bytesOf (model->getCurrentMap());

        return options.output.empty() ? writeToStandardOutput (bytes)
                                      : writeToFile (bytes, fileFromArgument (options.output));
    }
}

Subcommand addStreamCommand (CLI::App& parser)
{
    auto options = std::make_shared<StreamOptions>();
    auto* command = parser.add_subcommand ("stream", "write the upload of a mapping file as MIDI bytes");
    command->footer ("Loads the mapping file as the editor does and writes the bytes of every MIDI\n"
                     "message its upload sends, in order and without timing.");

    options->source.addOptionsTo (*command);
    command->add_option ("-o", options->output, "write to the file OUT instead of standard output")->type_name ("OUT");

    return { command, [options] { return stream (*options); } };
}

} // namespace vexa::cli
