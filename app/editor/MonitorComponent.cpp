/*
 * Builds the device monitor's window: a toolbar of Learn, Pause, Clear, a direction filter and
 * Save, a status line, a line for the Learn result, and a list box whose rows come from the
 * DeviceMonitor's log. The log stays in the monitor; rebuildRows flattens its entries into the
 * rows vector, adding one row per message under each upload the user has opened, and the list box
 * paints and handles clicks through that vector. refresh runs on every log change and every filter
 * change, so the rows are rebuilt before the list updates; the destructor unhooks that callback.
 * MonitorWindow owns the component and shows it.
 */
#include "editor/MonitorComponent.h"

#include <tarvo_gui/tarvo_gui.h>

namespace
{
    constexpr int rowHeight = 18;
    constexpr int toolbarHeight = 30;

    // Item ids start at 1 because a ComboBox uses 0 for no selection; filter() maps the ids back
    // to MonitorLog filters.
    enum FilterId { bothDirections = 1, incomingOnly, outgoingOnly };
}

MonitorComponent::MonitorComponent (DeviceMonitor& monitorToShow)
    : monitor (monitorToShow)
{
    for (auto* button : std::initializer_list<juce::Button*> { &learnButton, &pauseButton, &clearButton, &saveButton })
        addAndMakeVisible (button);

    // Each toggle starts from the monitor's state; dontSendNotification keeps its onClick from
    // writing that same state back.
    learnButton.setToggleState (monitor.isLearning(), juce::dontSendNotification);
    learnButton.onClick = [this] { monitor.setLearning (learnButton.getToggleState()); };
    pauseButton.setToggleState (monitor.isPaused(), juce::dontSendNotification);
    pauseButton.onClick = [this] { monitor.setPaused (pauseButton.getToggleState()); };
    // Clear also forgets the open uploads, since their keys are addresses of message lists the log
    // has just dropped, and a later upload could reuse one of those addresses.
    clearButton.onClick = [this] { monitor.getLog().clear(); expanded.clear(); refresh(); };
    saveButton.onClick  = [this] { chooseFileAndSave(); };

    addAndMakeVisible (filterBox);
    filterBox.addItem ("In and out", bothDirections);
    filterBox.addItem ("In only", incomingOnly);
    filterBox.addItem ("Out only", outgoingOnly);
    filterBox.setSelectedId (bothDirections, juce::dontSendNotification);
    filterBox.onChange = [this] { refresh(); };

    // Dark text on the light background, like the editor's panel.
    for (auto* toggle : { &learnButton, &pauseButton })
    {
        toggle->setColour (juce::ToggleButton::textColourId, juce::Colours::black);
        toggle->setColour (juce::ToggleButton::tickColourId, juce::Colours::black);
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::darkgrey);
    }

    for (auto* label : { &statusLabel, &learnLabel })
    {
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible (label);
    }

    addAndMakeVisible (list);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::white);

    // The destructor sets this back to nullptr, so the monitor does not call into a destroyed
    // component.
    monitor.onLogChanged = [this] { refresh(); };
    refresh();
    setSize (900, 420);
}

MonitorComponent::~MonitorComponent()
{
    monitor.onLogChanged = nullptr;
}

void MonitorComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));
}

void MonitorComponent::resized()
{
    auto area = getLocalBounds().reduced (6);
    // With the 6 px margin taken off, the toolbar is 30 px tall less 3 px at the top and bottom,
    // so its controls are 24 px tall.
    auto bar = area.removeFromTop (toolbarHeight).reduced (0, 3);

    learnButton.setBounds (bar.removeFromLeft (70));
    pauseButton.setBounds (bar.removeFromLeft (70));
    clearButton.setBounds (bar.removeFromLeft (60));
    bar.removeFromLeft (6);
    filterBox.setBounds (bar.removeFromLeft (110));
    bar.removeFromLeft (6);
    saveButton.setBounds (bar.removeFromLeft (90));
    bar.removeFromLeft (10);
    // The status line gets whatever the bar has left after 70+70+60+6+110+6+90+10 = 422 px.
    statusLabel.setBounds (bar);

    learnLabel.setBounds (area.removeFromBottom (22));
    list.setBounds (area);
}

MonitorLog::Filter MonitorComponent::filter() const
{
    // Any other id, including 0 when nothing is selected, shows both directions.
    switch (filterBox.getSelectedId())
    {
        case incomingOnly: return MonitorLog::Filter::in;
        case outgoingOnly: return MonitorLog::Filter::out;
        default:           return MonitorLog::Filter::both;
    }
}

void MonitorComponent::rebuildRows()
{
    rows.clear();
    const auto& entries = monitor.getLog().entries();
    const auto show = filter();

    // Example: entries A, B (an open upload of three messages) and C give the rows {0,-1}, {1,-1},
    // {1,0}, {1,1}, {1,2}, {2,-1}; Row.entry indexes the log, so rows must be rebuilt after each
    // log change.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        if (! MonitorLog::passes (entry, show))
            continue;

        rows.push_back ({ i, -1 });

        // An upload is found in expanded by the address of its message list rather than by its
        // row, so it stays open when the filter moves the rows.
        if (entry.isUpload() && expanded.count (entry.uploadMessages.get()) != 0)
            for (int m = 0; m < (int) entry.uploadMessages->size(); ++m)
                rows.push_back ({ i, m });
    }
}

void MonitorComponent::refresh()
{
    // Keep the newest line in view unless the user scrolled up to read.
    auto& scroll = list.getVerticalScrollBar();
    // This must be measured before the rows are rebuilt, because new rows raise the range limit; a
    // view with no scroll bar counts as being at the bottom.
    const bool atBottom = ! scroll.isVisible() || scroll.getCurrentRangeStart() + scroll.getCurrentRangeSize() >= scroll.getMaximumRangeLimit() - 1.0;

    rebuildRows();
    statusLabel.setText (monitor.inputStatus(), juce::dontSendNotification);
    list.updateContent();
    list.repaint();

    if (atBottom && ! rows.empty())
        list.scrollToEnsureRowIsOnscreen ((int) rows.size() - 1);
}

juce::String MonitorComponent::lineOfRow (const Row& row) const
{
    const auto& entry = monitor.getLog().entries()[row.entry];

    // The prefix "- " marks an open upload, "+ " a closed one, and two spaces any other entry, so
    // all entry texts line up; message lines are indented six spaces under their upload.
    if (row.message < 0)
        return (entry.isUpload() ? (expanded.count (entry.uploadMessages.get()) != 0 ? "- " : "+ ") : "  ")
             + MonitorText::lineOf (entry);

    return "      " + MonitorText::lineOf ((*entry.uploadMessages)[(size_t) row.message]);
}

int MonitorComponent::getNumRows()
{
    return (int) rows.size();
}

void MonitorComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // Rows outside the vector are skipped.
    if (! juce::isPositiveAndBelow (row, (int) rows.size()))
        return;

    const auto& entry = monitor.getLog().entries()[rows[(size_t) row].entry];

    // Outgoing rows keep the list's white background.
    if (selected)
        g.fillAll (juce::Colour (0xff6fbfff));
    else if (entry.isIncoming())
        g.fillAll (juce::Colour (0xfff4f9ff));

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
    g.drawText (lineOfRow (rows[(size_t) row]), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void MonitorComponent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    toggleExpanded (row);
}

void MonitorComponent::toggleExpanded (int row)
{
    // Only an entry's own line (message -1) can open or close anything; message rows and
    // non-upload entries are ignored.
    if (! juce::isPositiveAndBelow (row, (int) rows.size()) || rows[(size_t) row].message >= 0)
        return;

    const auto& entry = monitor.getLog().entries()[rows[(size_t) row].entry];
    if (! entry.isUpload())
        return;

    const void* key = entry.uploadMessages.get();
    // erase returns 0 when the key was absent, and the upload is then opened; otherwise erasing it
    // has closed it.
    if (expanded.erase (key) == 0)
        expanded.insert (key);

    // Unlike refresh, this neither rereads the status nor scrolls to the newest line, so the
    // clicked row stays where it is.
    rebuildRows();
    list.updateContent();
    list.repaint();
}

juce::StringArray MonitorComponent::visibleLines() const
{
    juce::StringArray lines;
    for (const auto& row : rows)
        lines.add (lineOfRow (row));
    return lines;
}

bool MonitorComponent::saveLogTo (const juce::File& file) const
{
    // The file text comes from the log for the current filter, not from the rows, so open or
    // closed uploads and the row prefixes do not change what is saved.
    return file.replaceWithText (monitor.getLog().textOf (filter()));
}

void MonitorComponent::showLearnResult (const juce::String& text)
{
    learnLabel.setText (text, juce::dontSendNotification);
}

void MonitorComponent::chooseFileAndSave()
{
    const auto file = tarvo::dialogs().chooseFileToSave ("Save Log", juce::File(), "*.txt", true);

    // Without a chosen file, nothing is written; a warning appears only when writing fails.
    if (file.has_value() && ! saveLogTo (*file))
        tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, "Save Log",
                                           file->getFullPathName() + " could not be written.", this);
}

//==============================================================================
MonitorWindow::MonitorWindow (DeviceMonitor& monitor)
    : juce::DocumentWindow ("Device Monitor", juce::Colour (0xffeeeeee), juce::DocumentWindow::closeButton)
{
    // The raw pointer serves getMonitorComponent; setContentOwned with true gives ownership to the
    // window and sizes it to the component's 900 x 420, which centreWithSize then keeps.
    content = new MonitorComponent (monitor);
    setContentOwned (content, true);
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
}
