#pragma once

#include "model/MappingModel.h"
#include "TestSupport.h"

namespace vexa::test
{
    /** Points every folder of the program (home, the all-users and the user's settings,
        the runtime folder) at a fresh temporary machine of its own for the object's life,
        then puts the previous folders back. */
    class ScopedProgramFolders
    {
    public:
        ScopedProgramFolders();
        ~ScopedProgramFolders();

        const tarvo::ProgramFolders& get() const noexcept   { return folders; }
        const juce::File& home() const noexcept             { return folders.home; }
        /** The settings file that takes the mapping document at a model's end. */
        juce::File allUsersFile() const   { return folders.allUsersSettings.getChildFile ("DRN.conf"); }
        /** The user's own settings file: the last folder, the output, the size. */
        juce::File userFile() const       { return folders.userSettings.getChildFile ("DRN.conf"); }

    private:
        TemporaryFolder root;
        tarvo::ProgramFolders folders;
        std::optional<tarvo::ProgramFolders> previous;
    };

    /** A model of the test's own, as the program has it right after start-up, with
        working tables of its own in their factory state.
        The model is deleted (writing its settings) when the object goes. */
    class FreshModel
    {
    public:
        FreshModel();
        ~FreshModel();

        MappingModel& operator*() const noexcept    { return *model; }
        MappingModel* operator->() const noexcept   { return model.get(); }
        MappingModel* get() const noexcept          { return model.get(); }

        /** Deletes the model, which writes its settings, as the program's end does;
            whatever held it must be gone. */
        void end()   { model = nullptr; }
        /** Builds another model (after ending this one), as a new run of the program would. */
        MappingModel& restart();

    private:
        std::unique_ptr<MappingModel> model;
    };

    /** The model's whole mapping document as one line of XML: equal texts, equal documents. */
    inline juce::String documentText (const MappingModel& model)
    {
        return model.getModes().createXml()->toString (juce::XmlElement::TextFormat().singleLine());
    }

    /** A User Define map file of the mode ("usrdef-mcp", "usrdef-hui") holding the
        control elements given. */
    inline juce::String mapFile (const char* mode, const juce::String& controls)
    {
        return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map mode=\"") + mode
             + "\" name=\"User Define\" protocol=\"0\"><controls>" + controls + "</controls></map>\n";
    }
}
