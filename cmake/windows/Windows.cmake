# What the Windows build needs that the Linux build takes from the system: the framework
# assembled for MinGW, the libraries, and the programs' resources. The toolchain file
# beside it (MinGW-w64.cmake) sets the compilers; scripts/build-windows drives it all.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT MINGW)
    message(FATAL_ERROR "The Windows build is made with Debian's MinGW-w64: scripts/build-windows")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Framework.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Libraries.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Resources.cmake)

# Running the Windows programs here: under Wine, through wine-run in the build folder,
# which also makes the build's Wine prefix. add_test() of a program of this build runs
# it through the emulator by itself.
set(VEXA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
