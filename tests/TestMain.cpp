// One process runs the whole suite with the framework's GUI subsystem initialised but
// no window on the screen: components are built, driven and rendered off-screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"

int main (int argc, char** argv)
{
   #if JUCE_LINUX
    // Without a DISPLAY the framework tries ":0.0", and the suite would end up on
    // whatever X server happens to run there (a smoke test's Xvfb, gone a moment later).
    // The unit tests want no display at all.
    setenv ("DISPLAY", ":65535", 0);
   #endif

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    vexa::test::prepareTestProcess();
    const auto result = RUN_ALL_TESTS();
    vexa::test::finishTestProcess();
    return result;
}
