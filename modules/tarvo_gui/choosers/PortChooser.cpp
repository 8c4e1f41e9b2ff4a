/*
 * Fills a combo box with a PortChoice's port names and keeps the name it shows. Its buttons end
 * the enclosing dialog: Cancel presses the dialog's close button, and confirm asks mayConfirm
 * about the shown name, exiting with 1 only on true. The constructor adds the listeners that the
 * destructor removes.
 */
namespace tarvo
{

PortChooser::PortChooser (PortChoice choiceToShow, std::unique_ptr<juce::ComboBox> list)
    : choice (std::move (choiceToShow)), deviceList (std::move (list)), confirmButton (choice.confirmText)
{
    jassert (deviceList != nullptr);

    // Scripts and tests know the chooser's window content by this name.
    setName ("DeviceSelectComponent");

    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (*deviceList);

    // Item IDs start at 1 because a ComboBox reserves ID 0 for "nothing selected".
    deviceList->addItemList (choice.names, 1);

    if (! choice.names.isEmpty())
        deviceList->setSelectedItemIndex (juce::jmax (0, choice.preselected), juce::dontSendNotification);

    // Read here because the selection above sends no notification, so comboBoxChanged has not
    // stored it yet; an empty list leaves it empty.
    lastSelectedDevice = deviceList->getText();

    describeForScreenReaders();

    confirmButton.addListener (this);
    cancelButton.addListener (this);
    deviceList->addListener (this);

    setSize (300, 200);

    // The click is delivered once the dialog's loop runs.
    if (choice.confirmsByItself)
        confirmButton.triggerClick();
}

PortChooser::~PortChooser()
{
    deviceList->removeListener (this);
    cancelButton.removeListener (this);
    confirmButton.removeListener (this);
}

void PortChooser::describeForScreenReaders()
{
    setTitle (choice.title);
    setDescription (choice.description);

    if (choice.listTitle.isNotEmpty())
        deviceList->setTitle (choice.listTitle);

    deviceList->setDescription (choice.listDescription);
    confirmButton.setDescription (choice.confirmDescription);
    cancelButton.setDescription (choice.cancelDescription);
}

void PortChooser::resized()
{
    deviceList->setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);

    auto buttons = getLocalBounds().removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (buttons.removeFromRight (100));
    confirmButton.setBounds (buttons.removeFromRight (100));
}

void PortChooser::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        closeEnclosingDialog (*this);
        return;
    }

    if (button != &confirmButton)
        return;

    const auto shown = deviceList->getText();

    // With no mayConfirm a click never confirms; a false answer leaves the dialog open and the
    // list unchanged.
    if (choice.mayConfirm != nullptr && choice.mayConfirm (shown))
        exitEnclosingDialog (*this, 1);
}

void PortChooser::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox == deviceList.get())
        lastSelectedDevice = deviceList->getText();
}

} // namespace tarvo
