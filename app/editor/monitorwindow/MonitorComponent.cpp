/*
 * Shows a DeviceMonitor's log in a table, with a toolbar to learn, pause, clear, filter by
 * direction and save. The monitor's onLogChanged callback calls refresh, which rebuilds rows, a
 * flat list of pairs made of an entry number and a message index. An index of -1 stands for the
 * entry's own line, and 0 upward for the messages inside an expanded upload. Entries are named by
 * running numbers, so the position in the shown deque is the number minus firstShownNumber; while
 * paused, both come from a frozen copy instead of the live log. The highlighted row is kept as a
 * Row value and found again after every rebuild.
 */
#include "editor/monitorwindow/MonitorComponent.h"

#include <tarvo_gui/tarvo_gui.h>

#include "editor/monitorwindow/MonitorPlacement.h"
#include "monitor/MessageDecoding.h"

namespace
{
    constexpr int rowHeight = 18;
    constexpr int toolbarHeight = 30;

    // The ids start at 1 because a ComboBox uses 0 for no selection.
    enum FilterId { bothDirections = 1, incomingOnly, outgoingOnly };

    const juce::Colour background (0xffeeeeee), selectedRow (0xff6fbfff), incomingRow (0xfff4f9ff);

    juce::Font listFont()
    {
        return { juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain };
    }
}

MonitorComponent::MonitorComponent (DeviceMonitor& monitorToShow)
    : monitor (monitorToShow)
{
    setUpButtons();
    setUpFilter();

    for (auto* label : { &statusLabel, &learnLabel })
    {
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible (label);
    }

    setUpTable();
    describeParts();
    // Set once the parts exist, since refresh reads the table and labels; the destructor clears it
    // so the monitor never calls into a destroyed view.
    monitor.onLogChanged = [this] { refresh(); };
    // Fills the list at once with whatever the log already holds.
    refresh();
    setSize (1040, 420);
}

void MonitorComponent::setUpButtons()
{
    for (auto* button : std::initializer_list<juce::Button*> { &learnButton, &pauseButton, &clearButton, &saveButton })
        addAndMakeVisible (button);

    // Starts from the monitor's learning state, so a newly opened window shows whether Learn is
    // already on.
    learnButton.setToggleState (monitor.isLearning(), juce::dontSendNotification);
    learnButton.onClick = [this] { monitor.setLearning (learnButton.getToggleState()); };
    pauseButton.onClick = [this] { setPaused (pauseButton.getToggleState()); };
    clearButton.onClick = [this]
    {
        monitor.getLog().clear();
        frozen.clear();
        // The first number is read again after clearing, so a paused view's empty copy lines up
        // with the log's numbering.
        frozenFirst = monitor.getLog().firstNumber();
        expanded.clear();
        // The highlight and the expanded uploads refer to entries that are now gone, so they are
        // dropped too.
        highlighted.reset();
        updateStatus();
        updateList (true);   // paused or not, the lines go
    };
    saveButton.onClick  = [this] { chooseFileAndSave(); };

    // Dark text on the light background, like the editor's panel.
    for (auto* toggle : { &learnButton, &pauseButton })
    {
        toggle->setColour (juce::ToggleButton::textColourId, juce::Colours::black);
        toggle->setColour (juce::ToggleButton::tickColourId, juce::Colours::black);
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::darkgrey);
    }
}

void MonitorComponent::setUpFilter()
{
    addAndMakeVisible (filterBox);
    filterBox.addItem ("In and out", bothDirections);
    filterBox.addItem ("In only", incomingOnly);
    filterBox.addItem ("Out only", outgoingOnly);
    filterBox.setSelectedId (bothDirections, juce::dontSendNotification);
    filterBox.onChange = [this] { filterChanged(); };
}

void MonitorComponent::setUpTable()
{
    auto& header = table.getHeader();
    const int flags = juce::TableHeaderComponent::notSortable;
    // Wide enough for an upload's line and a control's name at the window's first size.
    header.addColumn ("Time", timeColumn, 112, 60, -1, flags);
    header.addColumn ("Dir.", directionColumn, 40, 30, -1, flags);
    header.addColumn ("Bytes", bytesColumn, 100, 40, -1, flags);
    header.addColumn ("Meaning", meaningColumn, 465, 80, -1, flags);
    header.addColumn ("Control", controlColumn, 300, 60, -1, flags);
    // The columns share the window's width: a narrower window narrows them all, and a
    // column dragged wider takes from the ones after it.
    header.setStretchToFitActive (true);
    header.setColour (juce::TableHeaderComponent::backgroundColourId, juce::Colour (0xffdcdcdc));
    header.setColour (juce::TableHeaderComponent::textColourId, juce::Colours::black);
    header.setColour (juce::TableHeaderComponent::outlineColourId, juce::Colour (0xffb0b0b0));

    addAndMakeVisible (table);
    table.setRowHeight (rowHeight);
    table.setHeaderHeight (22);
    table.getViewport()->setScrollBarsShown (true, false);   // the columns always fit across
    table.setColour (juce::ListBox::backgroundColourId, juce::Colours::white);
}

void MonitorComponent::describeParts()
{
    setTitle ("Device monitor");
    setDescription ("The MIDI messages between the editor and the Dorren Zave, as they come and go");
    learnButton.setDescription ("While on, a message that comes in from the Dorren Zave selects the control "
                                "that sends it on the editor's panel");
    pauseButton.setDescription ("Holds the list still; the monitor goes on capturing, and on resume every "
                                "message that came meanwhile shows");
    clearButton.setDescription ("Empties the list and the log");
    saveButton.setDescription ("Writes the messages the direction filter lets through to a text file");
    filterBox.setTitle ("Direction filter");
    filterBox.setDescription ("Which messages the list shows: in from the device, out to it, or both");
    statusLabel.setDescription ("The input the monitor listens to");
    learnLabel.setDescription ("What Learn selected last");
    learnLabel.setAccessible (false);   // until it has something to say
    table.setTitle ("Messages");
    table.setDescription ("The messages to and from the Dorren Zave, newest at the bottom: time, direction, "
                          "bytes, meaning and the control that sends it. An upload's line opens and closes "
                          "its messages");
}

MonitorComponent::~MonitorComponent()
{
    monitor.onLogChanged = nullptr;
}

void MonitorComponent::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void MonitorComponent::resized()
{
    auto area = getLocalBounds().reduced (6);
    // A 30-pixel bar less 3 at top and bottom leaves 24-pixel controls; the status label takes
    // whatever width remains.
    auto bar = area.removeFromTop (toolbarHeight).reduced (0, 3);

    learnButton.setBounds (bar.removeFromLeft (70));
    pauseButton.setBounds (bar.removeFromLeft (70));
    clearButton.setBounds (bar.removeFromLeft (60));
    bar.removeFromLeft (6);
    filterBox.setBounds (bar.removeFromLeft (110));
    bar.removeFromLeft (6);
    saveButton.setBounds (bar.removeFromLeft (90));
    bar.removeFromLeft (10);
    statusLabel.setBounds (bar);

    // The learn label takes 22 pixels at the bottom, and the table takes the rest.
    learnLabel.setBounds (area.removeFromBottom (22));
    table.setBounds (area);
}

//==============================================================================
MonitorLog::Filter MonitorComponent::filter() const
{
    switch (filterBox.getSelectedId())
    {
        case incomingOnly: return MonitorLog::Filter::in;
        case outgoingOnly: return MonitorLog::Filter::out;
        // Any other id, including 0 when nothing is chosen, shows both directions.
        default:           return MonitorLog::Filter::both;
    }
}

const std::deque<MonitorEntry>& MonitorComponent::shownEntries() const
{
    // This must agree with firstShownNumber, or numbers would index the wrong deque.
    return paused ? frozen : monitor.getLog().entries();
}

juce::uint64 MonitorComponent::firstShownNumber() const
{
    return paused ? frozenFirst : monitor.getLog().firstNumber();
}

const MonitorEntry* MonitorComponent::entryOf (juce::uint64 number) const
{
    const auto& entries = shownEntries();
    const auto first = firstShownNumber();

    // The check comes before the subtraction, so the subtraction cannot wrap. For example, with
    // first 100 and 5 entries, 102 maps to index 2, while 105 and 99 give null.
    return number >= first && number - first < entries.size() ? &entries[(size_t) (number - first)] : nullptr;
}

const MonitorEntry* MonitorComponent::messageOf (const Row& row) const
{
    const auto* entry = entryOf (row.entry);

    // A row with message -1 stands for the entry itself, and a missing entry stays null.
    if (entry == nullptr || row.message < 0)
        return entry;

    // Gives null when the index lies beyond the upload's message list, or when the entry is not an
    // upload.
    return entry->isUpload() && (size_t) row.message < entry->uploadMessages->size()
             ? &(*entry->uploadMessages)[(size_t) row.message] : nullptr;
}

void MonitorComponent::rebuildRows()
{
    rows.clear();
    const auto& entries = shownEntries();
    const auto first = firstShownNumber();
    const auto show = filter();

    // Uploads that dropped out of the log are forgotten.
    expanded.erase (expanded.begin(), expanded.lower_bound (first));

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        // A filtered-out entry still counts in i, so numbers keep matching log positions and
        // simply skip the hidden ones.
        if (! MonitorLog::passes (entry, show))
            continue;

        const auto number = first + i;
        rows.push_back ({ number, -1 });

        // An expanded upload adds one row per message straight after its own line.
        if (entry.isUpload() && expanded.count (number) != 0)
            for (int m = 0; m < (int) entry.uploadMessages->size(); ++m)
                rows.push_back ({ number, m });
    }
}

bool MonitorComponent::isAtBottom()
{
    auto& scroll = table.getVerticalScrollBar();
    // A hidden scroll bar means every row fits, which counts as being at the bottom; the 1.0
    // allows for a range that ends just short of the limit.
    return ! scroll.isVisible() || scroll.getCurrentRangeStart() + scroll.getCurrentRangeSize() >= scroll.getMaximumRangeLimit() - 1.0;
}

void MonitorComponent::updateList (bool showNewest)
{
    // The highlight follows its message to whatever row it is on now, if it shows; the
    // list's own changes to its selection on the way are not the user's.
    const juce::ScopedValueSetter<bool> restoring (restoringSelection, true);
    rebuildRows();
    table.updateContent();
    // The highlight is looked for by value, so it is found wherever its message has moved.
    const auto found = highlighted ? std::find (rows.begin(), rows.end(), *highlighted) : rows.end();

    if (found != rows.end())
        table.selectRow ((int) (found - rows.begin()), true, true);
    else
        table.deselectAllRows();

    if (showNewest && ! rows.empty())
        table.scrollToEnsureRowIsOnscreen ((int) rows.size() - 1);

    table.repaint();
}

void MonitorComponent::refresh()
{
    // The status updates even while paused, so the count of new messages keeps rising.
    updateStatus();

    // While paused the list stands still; the log goes on filling.
    if (paused)
        return;

    // Keep the newest line in view unless the user scrolled up to read.
    updateList (isAtBottom());
}

void MonitorComponent::updateStatus()
{
    auto status = monitor.inputStatus();

    if (paused)
        status << "   (paused, " << juce::String ((juce::int64) (monitor.getLog().totalAdded() - addedWhenPaused)) << " new)";

    statusLabel.setText (status, juce::dontSendNotification);
}

void MonitorComponent::filterChanged()
{
    // Read before the rebuild, because the new row count changes where the bottom is.
    const bool atBottom = isAtBottom();
    updateList (false);

    // The highlighted message stays in sight; without one, the newest does.
    if (const int selected = table.getSelectedRow(); selected >= 0)
        table.scrollToEnsureRowIsOnscreen (selected);
    else if (atBottom && ! rows.empty())
        table.scrollToEnsureRowIsOnscreen ((int) rows.size() - 1);
}

void MonitorComponent::setPaused (bool shouldPause)
{
    // The button is set even when the state does not change, so a call made from code keeps it in
    // step.
    pauseButton.setToggleState (shouldPause, juce::dontSendNotification);

    if (paused == shouldPause)
        return;

    // Read before the state changes, because resuming rebuilds the rows.
    const bool atBottom = isAtBottom();
    paused = shouldPause;

    if (paused)
    {
        // The view keeps its own copy: the log may drop these entries while it is held.
        frozen = monitor.getLog().entries();
        frozenFirst = monitor.getLog().firstNumber();
        // Remembered so that updateStatus can count what arrives afterwards.
        addedWhenPaused = monitor.getLog().totalAdded();
        // The rows stay as they are: their numbers already match the copy, because the copy starts
        // at the same first number.
        updateStatus();
        return;
    }

    frozen.clear();
    updateStatus();
    // Resuming shows everything that came in meanwhile, and jumps to the newest only if the view
    // was at the bottom just before.
    updateList (atBottom);
}

//==============================================================================
juce::String MonitorComponent::lineOfRow (const Row& row) const
{
    const auto* message = messageOf (row);

    if (message == nullptr)
        return {};

    if (row.message >= 0)
        return "      " + MonitorText::lineOf (*message);

    // An upload gets "- " when open and "+ " when closed; any other entry gets two spaces so the
    // text lines up.
    return (message->isUpload() ? (expanded.count (row.entry) != 0 ? "- " : "+ ") : "  ") + MonitorText::lineOf (*message);
}

juce::String MonitorComponent::cellText (int row, int column) const
{
    if (! juce::isPositiveAndBelow (row, (int) rows.size()))
        return {};

    const auto& line = rows[(size_t) row];
    const auto* message = messageOf (line);

    if (message == nullptr)
        return {};

    switch (column)
    {
        case timeColumn:
        {
            // Same markers as lineOfRow, with four spaces for a message inside an upload.
            const auto marker = line.message >= 0 ? "    " : message->isUpload() ? (expanded.count (line.entry) != 0 ? "- " : "+ ") : "  ";
            return marker + MonitorText::timeOf (message->timeMs);
        }
        case directionColumn:  return message->isIncoming() ? "in" : "out";
        case bytesColumn:      return MessageDecoding::hexOf (message->bytes.data(), (int) message->bytes.size());
        case meaningColumn:    return message->meaning;
        case controlColumn:    return message->control;
        default:               return {};
    }
}

juce::String MonitorComponent::getCellTooltip (int row, int)
{
    // The whole message whichever cell the mouse is on: a SysEx's bytes and a long
    // meaning are cut in their cells, and the tooltip wraps them.
    juce::StringArray parts { cellText (row, bytesColumn), cellText (row, meaningColumn) };

    if (const auto control = cellText (row, controlColumn); control.isNotEmpty())
        parts.add ("->  " + control);

    // Parts that are empty, as all are for an out-of-range row, are dropped, so the tooltip has no
    // blank lines and may be empty.
    parts.removeEmptyStrings();
    return parts.joinIntoString ("\n");
}

int MonitorComponent::getNumRows()
{
    return (int) rows.size();
}

juce::String MonitorComponent::MessageTable::getNameForRow (int row)
{
    // A screen reader gets the row's whole line, trimmed of its leading spaces.
    return juce::isPositiveAndBelow (row, (int) view.rows.size()) ? view.lineOfRow (view.rows[(size_t) row]).trim()
                                                                 : juce::String();
}

void MonitorComponent::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    const auto* message = juce::isPositiveAndBelow (row, (int) rows.size()) ? messageOf (rows[(size_t) row]) : nullptr;

    // Selection wins over the incoming tint, and an outgoing row that is not selected keeps the
    // table's white.
    if (selected)
        g.fillAll (selectedRow);
    else if (message != nullptr && message->isIncoming())
        g.fillAll (incomingRow);
}

void MonitorComponent::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    g.setColour (juce::Colours::black);
    g.setFont (listFont());
    // Padded 4 pixels on each side; text that is too long ends in an ellipsis.
    g.drawText (cellText (row, column), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void MonitorComponent::cellClicked (int row, int, const juce::MouseEvent&)
{
    // A click in any cell toggles the row, and toggleExpanded ignores rows that are not upload
    // lines.
    toggleExpanded (row);
}

void MonitorComponent::selectedRowsChanged (int lastRowSelected)
{
    // Skips the changes updateList makes itself, so only the user moves the highlight.
    if (restoringSelection)
        return;

    if (juce::isPositiveAndBelow (lastRowSelected, (int) rows.size()))
        highlighted = rows[(size_t) lastRowSelected];
    else
        highlighted.reset();
}

void MonitorComponent::toggleExpanded (int row)
{
    // Only an entry's own line toggles; clicking a message inside an upload does nothing.
    if (! juce::isPositiveAndBelow (row, (int) rows.size()) || rows[(size_t) row].message >= 0)
        return;

    const auto number = rows[(size_t) row].entry;
    const auto* entry = entryOf (number);

    if (entry == nullptr || ! entry->isUpload())
        return;

    // erase returns 0 when the number was absent, so this one step both closes and opens.
    if (expanded.erase (number) == 0)
        expanded.insert (number);

    // False, so opening an upload never jumps the view to the bottom.
    updateList (false);
}

juce::StringArray MonitorComponent::visibleLines() const
{
    juce::StringArray lines;
    for (const auto& row : rows)
        lines.add (lineOfRow (row));
    return lines;
}

//==============================================================================
bool MonitorComponent::saveLogTo (const juce::File& file) const
{
    // Takes the text from the live log under the current filter, even while the view is paused.
    return file.replaceWithText (monitor.getLog().textOf (filter()));
}

void MonitorComponent::showLearnResult (const juce::String& text)
{
    learnLabel.setText (text, juce::dontSendNotification);
    learnLabel.setAccessible (text.isNotEmpty());
}

void MonitorComponent::chooseFileAndSave()
{
    const auto chosen = tarvo::dialogs().chooseFileToSave ("Save Log", juce::File(), "*.txt", true);

    // Nothing is written when the chooser gives no file.
    if (! chosen)
        return;

    // A name typed without an extension gets the one the chooser lists; the chooser
    // asked about replacing the name typed, not about this one.
    const auto file = chosen->hasFileExtension ({}) ? chosen->withFileExtension ("txt") : *chosen;

    // Answering Cancel leaves the existing file alone and writes nothing.
    if (file != *chosen && file.exists()
         && ! tarvo::dialogs().askOkCancel (tarvo::AlertStyle::warning, "Save Log",
                                            file.getFileName() + " already exists. Replace it?", this))
        return;

    // A failed write is reported without waiting for the user, and a successful one says nothing.
    if (! saveLogTo (file))
        tarvo::dialogs().showMessageAsync (tarvo::AlertStyle::warning, "Save Log",
                                           file.getFullPathName() + " could not be written.", this);
}

//==============================================================================
MonitorWindow::MonitorWindow (DeviceMonitor& monitor)
    : juce::DocumentWindow ("Device Monitor", background, juce::DocumentWindow::closeButton)
{
    // Kept as a raw pointer; setContentOwned gives the window ownership of it.
    content = new MonitorComponent (monitor);
    // The true makes the window take the content's size, 1040 by 420 from its constructor.
    setContentOwned (content, true);
    setUsingNativeTitleBar (true);
    setTitle (getName());   // what a screen reader calls the window; untitled it would say the program's name
    setResizable (true, false);
    setResizeLimits (MonitorPlacement::minimumWidth, MonitorPlacement::minimumHeight, 32768, 32768);
    // Centred at the content's size until showBeside places it.
    centreWithSize (getWidth(), getHeight());
}

void MonitorWindow::showBeside (juce::Component* mainWindow)
{
    // Placement happens once per window. A null main window leaves placed false, so a later call
    // can still place the window.
    if (! placed && mainWindow != nullptr)
    {
        placed = true;

        // The rule places whole windows; native frames lie outside the bounds. A window
        // whose frame is not known yet (not on screen, or the window manager has not
        // said) is taken to be framed like the main window.
        const auto frameOf = [] (juce::Component& window) -> std::optional<juce::BorderSize<int>>
        {
            if (auto* peer = window.getPeer())
                if (const auto frame = peer->getFrameSizeIfPresent())
                    return *frame;
            return std::nullopt;
        };

        const auto mainFrame = frameOf (*mainWindow).value_or (juce::BorderSize<int>());
        // A window with no known frame is taken to have the main window's frame, and a main window
        // with no known frame is taken to have none.
        const auto ownFrame = frameOf (*this).value_or (mainFrame);

        juce::Array<juce::Rectangle<int>> userAreas;
        for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
            userAreas.add (display.userArea);

        // The rule works on outer rectangles: the main window with its frame added, and this
        // window's size with its own frame.
        const auto outer = MonitorPlacement::besideMainWindow (mainFrame.addedTo (mainWindow->getScreenBounds()),
                                                               getWidth() + ownFrame.getLeftAndRight(),
                                                               getHeight() + ownFrame.getTopAndBottom(), userAreas);
        // The frame comes off again, because setBounds sets the area inside a native frame.
        setBounds (ownFrame.subtractedFrom (outer));
    }

    setVisible (true);
    // Shown and brought to the front on every call, including after the first placement.
    toFront (true);
}
