#include "ModelSupport.h"
#include "editor/EditorState.h"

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
