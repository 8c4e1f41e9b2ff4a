namespace tarvo
{

void ProgramFolders::makePrivate (const juce::File&)
{
    // A folder takes the access rules of the one it is made in; the folders made here lie
    // in the user's profile (the temporary folder of the tests' machine among them),
    // which only the user, administrators and the system may enter.
}

} // namespace tarvo
