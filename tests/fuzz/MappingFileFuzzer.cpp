// A mapping file is whatever a user was sent. Its bytes go the whole way the editor
// takes them: MappingModel::openFile, the regeneration of the current map, the label of every
// control as its on-screen control computes it, and the upload stream, which the
// simulated device's decoder takes in as the Dorren Zave would.
//
// Besides the sanitizers the target checks what must hold for any file: loading ends in
// ok or in the usual message, a loaded map leaves the editor with five maps and a current
// one, and the stream is always the device's well-formed upload of 87 descriptors.

#include "FuzzSupport.h"

#include <fstream>

#include "editor/surface/MappableButton.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "SimulatedMappingDecoder.h"
#include "upload/MappingStream.h"

namespace
{
    struct EditorPath
    {
        EditorPath()
        {
            model = std::make_unique<MappingModel>();

            for (int id = 1; id <= 87; ++id)
            {
                auto button = std::make_unique<MappableButton> (*model, page, "control " + juce::String (id));
                button->setType (CtKind (MappingRules::kindForCid (id)));
                buttons.push_back (std::move (button));
            }

            deviceOutput = midi.addOutput ("DorrenZuza", [this] (const juce::MidiMessage& m) { decoder.receive (m); });
        }

        /** The document as the program has it right after start-up, every table in its factory state. */
        void restart()
        {
            auto modes = model->getModes();
            modes.removeAllChildren (nullptr);

            for (const auto& row : ControlModes::rows)
                modes.appendChild (CtMap (CtMode (row.id)).getState(), nullptr);

            model->getWorkingTables() = WorkingTables::factory();

            model->setCurrentMode (CtMode (CtMode::mackie));
            model->setCurrentReference (CtRefs (CtRefs::midiValues));
            model->setProtocol (0);
            decoder.reset();
        }

        vexa::test::ScopedProgramFolders settingsFolder;
        vexa::test::TemporaryFolder folder;
        juce::File file { folder.file ("shared.vexa") };
        const SurfacePage page;   // the surface as it opens
        std::vector<std::unique_ptr<MappableButton>> buttons;
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi { midi };
        vexa::test::SimulatedMappingDecoder decoder;
        int deviceOutput = 0;
        std::unique_ptr<MappingModel> model;
    };

    EditorPath* path = nullptr;

    /** Whether the last input changed the document or the working tables. */
    bool changed = true;

    void labelEveryControl (const CtMap& map)
    {
        for (int id = 1; id <= 87; ++id)
        {
            auto& button = *path->buttons[(size_t) id - 1];
            button.setMapping (map.getControlById (id));   // as the surface binds its controls
            (void) button.getLabelText();
        }
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vexa::fuzz::initialiseFramework();
    path = new EditorPath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    using vexa::fuzz::expect;

    // Most inputs are refused and change nothing; only after a load does the editor
    // have to go back to its state at start-up.
    if (changed)
        path->restart();

    changed = false;
    auto& model = *path->model;

    // Written without the framework's stream, whose flush waits for the disk (fsync).
    {
        std::ofstream out (path->file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (data), (std::streamsize) size);

        if (! out)
            vexa::fuzz::fail ("could not write the mapping file");
    }

    const auto modeBefore = model.getCurrentMode();
    const auto result = model.openFile (path->file);

    if (result.failed())
    {
        expect (result.getErrorMessage() == "Could not load mapping data", "a failed load says something else");
        expect (model.getCurrentMode() == modeBefore, "a failed load changed the current mode");
        return 0;   // the editor goes on with the maps it had, which the seeds cover
    }

    changed = true;
    expect (model.getModes().getNumChildren() == 5, "a loaded map changed the number of maps");
    expect (model.getCurrentMap().getState().isValid(), "a loaded map left no current map");

    // What the editor does next: bind the controls to the loaded map, regenerate the
    // current map from the working tables (ContentComponent::refreshFromModel) and bind them again.
    const auto map = model.getCurrentMap();
    labelEveryControl (map);
    MappingRules::regenerateMap (model.getWorkingTables(), map, SurfacePage());
    labelEveryControl (map);

    // "Send Data", without the device's pauses.
    auto output = path->midi.openOutput (juce::String ("DorrenZuza"));
    expect (output != nullptr, "the device's output did not open");
    MappingStream::write (*output, model.getWorkingTables(), map, {});

    const auto errors = path->decoder.protocolErrors();
    if (! errors.isEmpty())
        vexa::fuzz::fail ("the device could not decode the upload: " + errors[0]);

    const auto upload = path->decoder.lastUpload();
    expect (path->decoder.getNumCompletedUploads() == 1, "the upload did not end");
    expect (upload.descriptors.size() == 87, "the upload did not carry 87 descriptors");
    expect (upload.start.modeByte == map.getCtMode().getRow()->startByte, "the start message names another mode");

    return 0;
}
