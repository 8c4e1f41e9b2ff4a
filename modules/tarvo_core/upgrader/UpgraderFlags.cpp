/*
 * reset returns to the default-made flags; startWizard does the same but keeps auto mode, serial
 * mode and both step locks, then sets any-product and the catalogue choice.
 */
namespace tarvo
{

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
    stepButtonsLocked = carried.stepButtonsLocked;
    firmwareStepRunning = carried.firmwareStepRunning;
    anyProduct = true;
    targetDeviceCatalogueInUse = forTargetDevice ? 1 : 0;
}

} // namespace tarvo
