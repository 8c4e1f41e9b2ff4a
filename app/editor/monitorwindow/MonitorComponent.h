#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <set>

#include "editor/look/TitledComboBox.h"
#include "monitor/DeviceMonitor.h"

/** The device monitor's window content: the table of messages (newest at the bottom)
    with a header over its columns, Learn, Pause, Clear, the direction filter and Save Log
    above it, and a line that says which input is open. A click on an upload's line shows
    or hides its messages. A cell too narrow for its text ends in an ellipsis; its tooltip
    holds the whole message, and the columns can be widened by their header.

    The monitor captures everything; Pause only holds the view still. The list refreshes
    once per batch the DeviceMonitor hands over and keeps the newest line in view unless
    the user scrolled away from the bottom. The highlighted line stays on its message
    while lines come, go or are filtered out and back. */
class MonitorComponent : public juce::Component,
                         private juce::TableListBoxModel
{
public:
    /** The table's columns, in their order. */
    enum Column { timeColumn = 1, directionColumn, bytesColumn, meaningColumn, controlColumn };

    explicit MonitorComponent (DeviceMonitor& monitor);
    ~MonitorComponent() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The lines the list shows now, as Save Log would write them (for tests). */
    juce::StringArray visibleLines() const;
    /** What a cell shows (before any ellipsis), and its tooltip: the row's whole message. */
    juce::String cellText (int row, int column) const;
    juce::String getCellTooltip (int row, int column) override;
    /** Shows or hides an upload's messages; the row of its line. */
    void toggleExpanded (int row);
    /** Reads the log again (the monitor calls it after each batch). */
    void refresh();
    /** Writes what the filter lets through of everything captured (also what arrived
        while paused) to a text file; true when written. */
    bool saveLogTo (const juce::File& file) const;
    /** Text of the last Learn result: which control was selected, and the others. */
    void showLearnResult (const juce::String& text);

    /** Pause: the list stands still while the monitor keeps capturing; on resume every
        message that arrived meanwhile shows, in order. The Pause button does this. */
    void setPaused (bool shouldPause);
    bool isPaused() const noexcept                  { return paused; }

    juce::ToggleButton& getLearnButton() noexcept   { return learnButton; }
    juce::ToggleButton& getPauseButton() noexcept   { return pauseButton; }
    juce::TextButton& getClearButton() noexcept     { return clearButton; }
    juce::TextButton& getSaveButton() noexcept      { return saveButton; }
    juce::ComboBox& getFilterBox() noexcept         { return filterBox; }
    juce::Label& getStatusLabel() noexcept          { return statusLabel; }
    juce::TableListBox& getList() noexcept          { return table; }

private:
    /** A line of the list: an entry by its number in the log, and for an upload's
        message its index inside the upload (-1 for the entry's own line). */
    struct Row
    {
        juce::uint64 entry;
        int message;

        bool operator== (const Row& other) const noexcept   { return entry == other.entry && message == other.message; }
    };

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked (int row, int column, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;

    MonitorLog::Filter filter() const;
    /** The entries the list shows: the log's, or while paused the copy taken at the pause. */
    const std::deque<MonitorEntry>& shownEntries() const;
    juce::uint64 firstShownNumber() const;
    const MonitorEntry* entryOf (juce::uint64 number) const;
    const MonitorEntry* messageOf (const Row& row) const;
    juce::String lineOfRow (const Row& row) const;
    bool isAtBottom();
    void rebuildRows();
    void updateList (bool showNewest);
    void updateStatus();
    void filterChanged();
    void chooseFileAndSave();
    void setUpButtons();
    void setUpFilter();
    void setUpTable();
    /** Titles and descriptions for screen readers. */
    void describeParts();

    DeviceMonitor& monitor;
    juce::ToggleButton learnButton { "Learn" }, pauseButton { "Pause" };
    juce::TextButton clearButton { "Clear" }, saveButton { "Save Log..." };
    TitledComboBox filterBox;
    juce::Label statusLabel, learnLabel;

    /** The list, whose lines a screen reader reads as the text they show (the framework
        would call them "Row 1", "Row 2"...). */
    class MessageTable final : public juce::TableListBox
    {
    public:
        explicit MessageTable (MonitorComponent& monitorView)
            : juce::TableListBox ("Messages", &monitorView), view (monitorView) {}

        juce::String getNameForRow (int row) override;

    private:
        MonitorComponent& view;
    };

    MessageTable table { *this };
    std::vector<Row> rows;
    std::set<juce::uint64> expanded;   // uploads shown open, by entry number
    std::optional<Row> highlighted;    // the line the user selected, by its message
    bool restoringSelection = false;

    bool paused = false;
    std::deque<MonitorEntry> frozen;
    juce::uint64 frozenFirst = 0, addedWhenPaused = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorComponent)
};

/** The device monitor's own window; closing it only hides it. */
class MonitorWindow : public juce::DocumentWindow
{
public:
    explicit MonitorWindow (DeviceMonitor& monitor);
    void closeButtonPressed() override   { setVisible (false); }
    MonitorComponent& getMonitorComponent() noexcept   { return *content; }

    /** Shows the window and brings it to the front. The first time it opens beside the
        main window (MonitorPlacement), after that where the user left it. */
    void showBeside (juce::Component* mainWindow);

private:
    MonitorComponent* content;
    bool placed = false;
};
