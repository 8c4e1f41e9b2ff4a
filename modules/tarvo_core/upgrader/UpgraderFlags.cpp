namespace tarvo
{

UpgraderFlags upgraderFlags;

void UpgraderFlags::reset()
{
    *this = UpgraderFlags();
}

void UpgraderFlags::startWizard (bool forTargetDevice)
{
    const auto carried = *this;
    reset();

    autoMode = carried.autoMode;
    serialMode = carried.serialMode;
    uiLocked = carried.uiLocked;
    stepFourRunning = carried.stepFourRunning;
    anyProduct = true;
    targetCatalogue = forTargetDevice ? 1 : 0;
}

} // namespace tarvo
