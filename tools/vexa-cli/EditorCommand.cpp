// vexa-cli editor --simulate: the whole editor in its window, with a simulated Dorren
// Zave as its MIDI device: a demonstration for people without the hardware, and a test
// bed. Lines on standard input act as the hand on the device:
//
//     press ID     the device operates control ID (1 to 87) as the last upload says
//     state        prints the uploads the device took and what the editor selected
//     quit         ends the editor as its close button does

#include "HelpText.h"
#include "Subcommand.h"

#include "editor/look/VexaLookAndFeel.h"
#include "editor/monitorwindow/MonitorComponent.h"
#include "editor/panel/ContentComponent.h"
#include "model/MappingModel.h"
#include "SimulatedControls.h"

#include <iostream>
#include <thread>

namespace vexa::cli
{

namespace
{
    const juce::String windowTitle = "Dorren Zave Vexa - simulated Dorren Zave";

    /** The editor's panel in a window of its own; closing it ends the command once the
        editor agrees (it asks about unsaved maps as the program does). */
    class EditorWindow final : public juce::DocumentWindow
    {
    public:
        explicit EditorWindow (MappingModel& model)
            : DocumentWindow (windowTitle, juce::Colour (0xffeeeeee),
                              juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (new ContentComponent (model), true);
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
            setResizable (false, false);
        }

        ContentComponent& editor()   { return *dynamic_cast<ContentComponent*> (getContentComponent()); }

        void closeButtonPressed() override   { requestQuit(); }
        void focusGained (FocusChangeType) override   { editor().grabKeyboardFocus(); }

        bool keyPressed (const juce::KeyPress& key) override
        {
            if (key.getKeyCode() != juce::KeyPress::escapeKey)
                return DocumentWindow::keyPressed (key);

            requestQuit();
            return true;
        }

        void requestQuit()
        {
            if (editor().getUserWork().okToQuit())
                juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    };

    /** The editor's look for every window while it lives, its dialogs and alerts too, as
        the program has it: without it the alerts come in the framework's own look. */
    class ScopedEditorLook
    {
    public:
        ScopedEditorLook()    { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
        ~ScopedEditorLook()   { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    private:
        VexaLookAndFeel look;
    };

    /** One line of the script, on the message thread. */
    void obey (const juce::String& line, EditorWindow& window, vexa::sim::SimulatedControls& hand,
               const vexa::sim::SimulatedMappingDecoder& uploads)
    {
        const auto words = juce::StringArray::fromTokens (line.trim(), " ", {});
        const auto command = words[0];

        if (command == "press" && words.size() == 2)
        {
            const int id = words[1].getIntValue();
            const int sent = hand.play (id);
            std::cout << "press " << id << ": " << sent << " message(s) sent" << std::endl;
        }
        else if (command == "state")
        {
            auto& monitor = window.editor().getDeviceMonitor();
            auto* monitorWindow = window.editor().getMonitorWindow();
            const auto& panel = window.editor().getSurfaceSelection().getState();
            std::cout << "state: uploads " << uploads.getNumCompletedUploads() << ", selected " << panel.selectedControlId
                      << ", layer " << panel.page.layer + 1 << ", bank " << (panel.page.knobsFiveToEight ? "5-8" : "1-4")
                      << ", zoom/direction " << panel.page.zoomDirection << ", learn " << (monitor.isLearning() ? "on" : "off")
                      << ", monitor " << (monitorWindow != nullptr && monitorWindow->isVisible() ? "shown" : "hidden")
                      << ", input " << monitor.inputStatus() << std::endl;
        }
        else if (command == "quit")
        {
            window.requestQuit();
        }
        else if (command.isNotEmpty())
        {
            std::cerr << "unknown line: " << line << " (press ID, state, quit)" << std::endl;
        }
    }

    int openEditor()
    {
        // As for the wizard: the framework rides out harmless X errors only for what it
        // takes for a standalone application. The function is never called.
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

        tarvo::VirtualMidiBackend ports;
        const tarvo::ScopedMidiBackend useSimulatedPorts (ports);
        vexa::sim::SimulatedDevice device (ports);
        vexa::sim::SimulatedMappingDecoder decoder;
        decoder.attachTo (device);
        vexa::sim::SimulatedControls hand (device, decoder);

        MappingModel model;   // outlives the window
        int status = success;

        {
            const ScopedEditorLook look;
            EditorWindow window (model);
            juce::Component::SafePointer<EditorWindow> alive (&window);

            // The script's lines come on a thread of their own and are obeyed on the
            // message thread, between the window's events.
            std::thread script ([alive, &hand, &decoder]
            {
                std::string line;
                while (std::getline (std::cin, line))
                {
                    juce::MessageManager::callAsync ([alive, &hand, &decoder, text = juce::String::fromUTF8 (line.c_str())]
                    {
                        if (alive != nullptr)
                            obey (text, *alive, hand, decoder);
                    });
                }
            });
            script.detach();   // it may wait on standard input for good

            std::cout << "The editor runs on a simulated Dorren Zave (\"" << "DorrenZuza" << "\"); "
                      << "lines: press ID, state, quit" << std::endl;
            juce::MessageManager::getInstance()->runDispatchLoop();

            for (const auto& error : decoder.protocolErrors())
            {
                std::cerr << "protocol error: " << error << "\n";
                status = failure;
            }
        }

        vexa::sim::SimulatedMappingDecoder::detachFrom (device);
        return status;
    }
}

Subcommand addEditorCommand (CLI::App& parser)
{
    auto simulate = std::make_shared<bool> (false);
    auto* command = parser.add_subcommand ("editor", "open the editor's window on a simulated Dorren Zave");
    command->footer (helpText ({
        "The editor as the program shows it, with a simulated Dorren Zave as its MIDI device "
        "(Connect lists it as \"DorrenZuza\"). Lines on standard input act on the device:",
        "  press ID   operates a control as the last upload says (a button is pressed\n"
        "             and released, a knob or the jog wheel turned a step, the fader\n"
        "             moved)\n"
        "  state      prints what the editor selected\n"
        "  quit       ends it",
        examples ({ "vexa-cli editor --simulate",
                    "printf 'press 1\\nstate\\nquit\\n' | vexa-cli editor --simulate" }),
        exitStatus ({ { success, "the window closed" },
                      { failure, "the simulated device saw a protocol error" },
                      { badCommandLine, "a bad command line" } }) }));
    command->add_flag ("--simulate", *simulate, "a simulated Dorren Zave on virtual MIDI ports (required)");

    return { command, [simulate, command]
    {
        if (! *simulate)
            return rejectCommandLine (*command, "only --simulate is offered: the program itself runs on real devices");

        return openEditor();
    } };
}

} // namespace vexa::cli
