#include "ModelSupport.h"
#include "editor/EditorState.h"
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
    EditorState::reset();   // the selection, test mode and the surface's paging
    g_LastPtcl4Usdf = 0;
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
