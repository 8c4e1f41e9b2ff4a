#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "monitor/DeviceMonitor.h"

/** The device monitor's window content: the list of messages (newest at the bottom),
    with Learn, Pause, Clear, the direction filter and Save Log above it, and a line
    that says which input is open. A click on an upload's line shows or hides its
    messages. It refreshes once per batch the DeviceMonitor hands over, and keeps the
    newest line in view unless the user scrolled away from the bottom. */
class MonitorComponent : public juce::Component,
                         private juce::ListBoxModel
{
public:
    explicit MonitorComponent (DeviceMonitor& monitor);
    ~MonitorComponent() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The lines the list shows now, as Save Log would write them (for tests). */
    juce::StringArray visibleLines() const;
    /** Shows or hides an upload's messages; the row of its line. */
    void toggleExpanded (int row);
    /** Reads the log again (the monitor calls it after each batch). */
    void refresh();
    /** Writes the lines the filter shows to a text file; true when written. */
    bool saveLogTo (const juce::File& file) const;
    /** Text of the last Learn result: which control was selected, and the others. */
    void showLearnResult (const juce::String& text);

    juce::ToggleButton& getLearnButton() noexcept   { return learnButton; }
    juce::ToggleButton& getPauseButton() noexcept   { return pauseButton; }
    juce::TextButton& getClearButton() noexcept     { return clearButton; }
    juce::TextButton& getSaveButton() noexcept      { return saveButton; }
    juce::ComboBox& getFilterBox() noexcept         { return filterBox; }
    juce::Label& getStatusLabel() noexcept          { return statusLabel; }
    juce::ListBox& getList() noexcept               { return list; }

private:
    struct Row
    {
        size_t entry;
        int message;   // -1 for the entry's own line, else the index inside an upload
    };

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    MonitorLog::Filter filter() const;
    juce::String lineOfRow (const Row& row) const;
    void rebuildRows();
    void chooseFileAndSave();

    DeviceMonitor& monitor;
    juce::ToggleButton learnButton { "Learn" }, pauseButton { "Pause" };
    juce::TextButton clearButton { "Clear" }, saveButton { "Save Log..." };
    juce::ComboBox filterBox;
    juce::Label statusLabel, learnLabel;
    juce::ListBox list { "Messages", this };
    std::vector<Row> rows;
    std::set<const void*> expanded;   // uploads shown open, by their message list

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorComponent)
};

/** The device monitor's own window; closing it only hides it. */
class MonitorWindow : public juce::DocumentWindow
{
public:
    explicit MonitorWindow (DeviceMonitor& monitor);
    void closeButtonPressed() override   { setVisible (false); }
    MonitorComponent& getMonitorComponent() noexcept   { return *content; }

private:
    MonitorComponent* content;
};
