namespace tarvo
{

bool bAuto = false;
bool bSerial = false;
bool bTest_fwug = false;
bool bForAnyTarvo = false;
bool bEsc = false;
bool protectUiQ = false;
int _num_UpgradeSuccess = 0;

} // namespace tarvo
