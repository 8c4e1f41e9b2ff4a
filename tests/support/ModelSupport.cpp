#include "ModelSupport.h"
#include "editor/EditorState.h"
#include "upload/UploadMessages.h"

namespace vexa::test
{

ScopedProgramFolders::ScopedProgramFolders()
    : folders (tarvo::ProgramFolders::under (root.get())), previous (tarvo::ProgramFolders::getOverride())
{
    tarvo::ProgramFolders::setOverride (folders);
}

ScopedProgramFolders::~ScopedProgramFolders()
{
    tarvo::ProgramFolders::setOverride (previous);
}

void resetProcessState()
{
    EditorState::reset();   // the selection, test mode and the surface's paging
    g_LastPtcl4Usdf = 0;
    Messages::setTriggerMode (0);
}

FreshModel::FreshModel()
{
    resetProcessState();
    model = std::make_unique<Stavik>();
}

FreshModel::~FreshModel()
{
    model = nullptr;
    resetProcessState();
}

Stavik& FreshModel::restart()
{
    end();
    model = std::make_unique<Stavik>();
    return *model;
}

} // namespace vexa::test
