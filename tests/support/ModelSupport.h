#pragma once

#include "TestSupport.h"
#include "model/This.h"

namespace vexa::test
{
    /** Points the settings store at a fresh temporary folder for the object's life and
        then restores the previous folder. */
    class ScopedSettingsFolder
    {
    public:
        ScopedSettingsFolder();
        ~ScopedSettingsFolder();

        const juce::File& get() const noexcept   { return folder.get(); }
        /** The settings file that a model writes at its end. */
        juce::File settingsFile() const          { return folder.file ("DRN.conf"); }

    private:
        TemporaryFolder folder;
        juce::File previous;
    };

    /** A model as the program has right after start-up: any earlier model is deleted,
        the surface is on its first page, and building the model restores every working
        table. The model is deleted (writing its settings) when the object goes. */
    class FreshModel
    {
    public:
        FreshModel();
        ~FreshModel();

        Stavik& operator*() const noexcept    { return *model; }
        Stavik* operator->() const noexcept   { return model; }
        Stavik* get() const noexcept          { return model; }

    private:
        Stavik* model = nullptr;
    };

    /** Puts the surface paging state, the protocol memory, the editor's selection, test
        mode and the upload's trigger mode back to their start values. */
    void resetProcessState();
}
