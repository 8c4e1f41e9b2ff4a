/*
 * Runs tests on program folders placed under a temporary root for one object's life, then restores
 * the earlier override, and owns a model that can be ended and rebuilt.
 */
#include "ModelSupport.h"

namespace vexa::test
{

// root is declared before folders and so is built first; previous is read before the constructor
// body installs the new folders.
ScopedProgramFolders::ScopedProgramFolders()
    : folders (tarvo::ProgramFolders::under (root.get())), previous (tarvo::ProgramFolders::getOverride())
{
    tarvo::ProgramFolders::setOverride (folders);
}

ScopedProgramFolders::~ScopedProgramFolders()
{
    tarvo::ProgramFolders::setOverride (previous);
}

FreshModel::FreshModel()
{
    model = std::make_unique<MappingModel>();
}

FreshModel::~FreshModel()
{
    model = nullptr;
}

MappingModel& FreshModel::restart()
{
    // The old model is deleted, writing its settings, before the new one exists.
    end();
    model = std::make_unique<MappingModel>();
    return *model;
}

} // namespace vexa::test
