#include "ModelSupport.h"
#include "editor/EditorState.h"
#include "mapping/SurfacePaging.h"
#include "upload/UploadMessages.h"

namespace vexa::test
{

ScopedSettingsFolder::ScopedSettingsFolder() : previous (tarvo::Settings::getFolderOverride())
{
    tarvo::Settings::setFolderOverride (folder.get());
}

ScopedSettingsFolder::~ScopedSettingsFolder()
{
    tarvo::Settings::setFolderOverride (previous);
}

void resetProcessState()
{
    iSelLayerLastime = 0;
    bState5to8 = false;
    iSelDireZoomLastime = 0;
    g_LastPtcl4Usdf = 0;

    last_cid = 0;
    iSel1of8Lastime = 0;
    iSelKnoLastime = 0;
    iSelJogLRLastime = 0;
    bTest = false;
    Messages::setTriggerMode (0);
}

FreshModel::FreshModel()
{
    Stavik::deleteInstance();
    Stavik::allowNewInstanceAfterDeletion();
    resetProcessState();
    model = Stavik::getInstance();
    jassert (model != nullptr);
}

FreshModel::~FreshModel()
{
    Stavik::deleteInstance();
    Stavik::allowNewInstanceAfterDeletion();
    resetProcessState();
}

} // namespace vexa::test
