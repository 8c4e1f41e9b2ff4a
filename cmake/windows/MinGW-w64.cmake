# Cross-building the Windows programs on Debian with MinGW-w64 (scripts/build-windows).
#
# The -posix compilers: the framework and std::thread need the posix thread model (the
# -win32 ones have no std::thread in GCC 12). Libraries and headers come only from the
# MinGW tree; packages (CMake configurations) are looked for in both trees, so that the
# framework's and CLI11's configurations of the host are found (cmake/windows/ makes
# them fit a Windows build).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEXA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${VEXA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${VEXA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Statically linked: the programs import only the system's own DLLs, so that they run
# from any folder without the compiler's runtime beside them. -mbig-obj: the framework's
# GUI module has more sections than a plain COFF object holds (a Debug build fails).
set(CMAKE_C_FLAGS_INIT   "-Wa,-mbig-obj")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
