// Proves that the mapping library stands without the framework's window code: this
// program links vexa_mapping alone, runs the model through every mode, regenerates each
// map and encodes its upload. It stops linking if a GUI symbol creeps into the layer.
#include <tarvo_core/tarvo_core.h>

#include "mapping/MappingRules.h"
#include "model/MappingModel.h"
#include "upload/UploadMessages.h"

#include <iostream>

int main()
{
    tarvo::Settings::setSavingDisabled (true);
    auto model = std::make_unique<MappingModel>();
    int encoded = 0;

    for (const auto& row : ControlModes::rows)
    {
        const int mode = row.id;
        model->setCurrentMode (CtMode (mode));
        const auto map = model->getCurrentMap();
        MappingRules::regenerateMap (model->getWorkingTables(), map, SurfacePage());

        if (Messages::makeStart (179, mode).getRawDataSize() != Messages::startSize())
            return 1;

        for (int id = 1; id <= map.getNumControls(); ++id)
        {
            Messages::descriptorFor (model->getWorkingTables(), map, id);
            ++encoded;
        }
    }

    model = nullptr;
    std::cout << encoded << " control descriptors encoded without the framework's GUI modules\n";
    return encoded == ControlModes::count * CtMap::numControls ? 0 : 1;
}
