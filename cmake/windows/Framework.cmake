# The framework for the Windows build: Debian's JUCE 7.0.5 modules, assembled in the
# build folder and made to fit a MinGW build.
#
# Debian's packaging is made for Linux in three ways that matter here:
# - its CMake configuration names /usr/share/juce/modules in its own text and keeps the
#   modules folder in an internal cache entry, so no variable points it elsewhere: the
#   configuration is copied into the build folder with the folder replaced;
# - its juce_core.h forces the bundled codecs off whatever a -D says, and it strips the
#   bundled pnglib and jpglib (on Linux the system's libpng and libjpeg take their
#   place; Debian has none for MinGW): upstream 7.0.5's juce_core.h, pnglib and jpglib
#   (third_party/juce-7.0.5) are laid over the copy of Debian's modules;
# - zlib comes from Debian's libz-mingw-w64-dev, not from the framework.
#
# Every other file is Debian's, so Linux and Windows compile the same framework. The
# framework's own CMake helpers (juce_add_binary_data and friends) work when
# cross-compiling: they run the host's juceaide.

set(VEXA_DEBIAN_JUCE_MODULES /usr/share/juce/modules)
set(VEXA_DEBIAN_JUCE_CONFIG /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5)
set(VEXA_UPSTREAM_JUCE ${PROJECT_SOURCE_DIR}/third_party/juce-7.0.5)
set(VEXA_WINDOWS_JUCE ${CMAKE_BINARY_DIR}/juce)

foreach(required ${VEXA_DEBIAN_JUCE_MODULES}/juce_core/juce_core.h ${VEXA_DEBIAN_JUCE_CONFIG}/JUCEConfig.cmake)
    if(NOT EXISTS ${required})
        message(FATAL_ERROR "${required} is missing: scripts/setup installs Debian's juce-modules-source")
    endif()
endforeach()

# file(COPY) leaves a file whose time and size match alone, so a second configure
# touches nothing and recompiles nothing.
file(COPY ${VEXA_DEBIAN_JUCE_MODULES} DESTINATION ${VEXA_WINDOWS_JUCE})
file(COPY ${VEXA_UPSTREAM_JUCE}/modules DESTINATION ${VEXA_WINDOWS_JUCE})

file(GLOB config_files ${VEXA_DEBIAN_JUCE_CONFIG}/*)
foreach(config_file IN LISTS config_files)
    get_filename_component(name ${config_file} NAME)
    if(NOT name MATCHES "\\.cmake$")
        file(COPY ${config_file} DESTINATION ${VEXA_WINDOWS_JUCE}/cmake)
        continue()
    endif()
    file(READ ${config_file} text)
    string(REPLACE "${VEXA_DEBIAN_JUCE_MODULES}" "${VEXA_WINDOWS_JUCE}/modules" text "${text}")
    string(REPLACE "${VEXA_DEBIAN_JUCE_CONFIG}" "${VEXA_WINDOWS_JUCE}/cmake" text "${text}")
    set(written "")
    if(EXISTS ${VEXA_WINDOWS_JUCE}/cmake/${name})
        file(READ ${VEXA_WINDOWS_JUCE}/cmake/${name} written)
    endif()
    if(NOT text STREQUAL written)
        file(WRITE ${VEXA_WINDOWS_JUCE}/cmake/${name} "${text}")
    endif()
endforeach()

set(JUCE_DIR ${VEXA_WINDOWS_JUCE}/cmake CACHE PATH "The framework's configuration, made for the Windows build" FORCE)
find_package(JUCE CONFIG REQUIRED)

if(NOT JUCE_MODULES_DIR STREQUAL "${VEXA_WINDOWS_JUCE}/modules")
    message(FATAL_ERROR "The framework's modules come from ${JUCE_MODULES_DIR}, not from the assembled ${VEXA_WINDOWS_JUCE}/modules")
endif()
