// One process runs the whole suite with the framework's GUI subsystem initialised but
// no window on the screen: components are built, driven and rendered off-screen.
#include <gtest/gtest.h>

#include "TestSupport.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    vexa::test::prepareTestProcess();
    const auto result = RUN_ALL_TESTS();
    vexa::test::finishTestProcess();
    return result;
}
