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

    bAuto = carried.bAuto;
    bSerial = carried.bSerial;
    protectUiQ = carried.protectUiQ;
    recursionCheck = carried.recursionCheck;
    bForAnyTarvo = true;
    g_forTargetDeviceQ = forTargetDevice ? 1 : 0;
}

} // namespace tarvo
