# The libraries of the Windows build, in the roles the Linux build gives pkg-config's:
#   vexa_system_libraries  what the framework leaves to the system: zlib (the framework's
#                          own pnglib and jpglib are compiled, Framework.cmake)
#   vexa_cairo             cairo and pixman, cross-built static from Debian's sources
#                          (cmake/windows/build-cairo, run by scripts/build-windows)
#   CLI11::CLI11           vexa-cli's command line
# and GoogleTest, built from Debian's sources with the toolchain (tests only).
# pkg_check_modules finds nothing for MinGW, so each is named here.

set(VEXA_MINGW_ROOT /usr/x86_64-w64-mingw32)

# zlib, static: find_package(ZLIB) would take libz.dll.a, which imports zlib1.dll.
find_library(VEXA_ZLIB NAMES libz.a REQUIRED)
add_library(vexa_system_libraries INTERFACE)
target_link_libraries(vexa_system_libraries INTERFACE ${VEXA_ZLIB})
# JUCE_INCLUDE_ZLIB_CODE=0: the system's zlib; ZLIB_CONST: the framework's pnglib hands
# zlib const input, which zlib's header takes only with it.
target_compile_definitions(vexa_system_libraries INTERFACE
    JUCE_INCLUDE_ZLIB_CODE=0 ZLIB_CONST
    JUCE_INCLUDE_PNGLIB_CODE=1 JUCE_INCLUDE_JPEGLIB_CODE=1)

# Cairo: scripts/build-windows makes it before configuring and names its folder.
set(VEXA_CAIRO_PREFIX "" CACHE PATH "The static cairo and pixman made by cmake/windows/build-cairo")
if(NOT EXISTS "${VEXA_CAIRO_PREFIX}/complete")
    message(FATAL_ERROR "No cross-built cairo: scripts/build-windows makes it (VEXA_CAIRO_PREFIX=${VEXA_CAIRO_PREFIX})")
endif()
add_library(vexa_cairo INTERFACE)
target_include_directories(vexa_cairo SYSTEM INTERFACE ${VEXA_CAIRO_PREFIX}/include/cairo)
# cairo's build fortifies its sources (_FORTIFY_SOURCE), whose checks live in libssp;
# msimg32 and gdi32 for its Win32 surface and fonts, zlib for its PDF streams.
target_link_libraries(vexa_cairo INTERFACE
    ${VEXA_CAIRO_PREFIX}/lib/libcairo.a ${VEXA_CAIRO_PREFIX}/lib/libpixman-1.a
    ${VEXA_ZLIB} msimg32 gdi32 ssp)

# Debian's CLI11 configuration puts /usr/include on the include path, which would bring
# glibc's headers into a MinGW compile: the same headers from a folder holding only CLI/.
file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/cli11/include)

# GoogleTest from Debian's sources (googletest), compiled with the toolchain.
function(vexa_add_googletest)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # Its own build names the targets GTest::gtest and GTest::gmock, as the Linux build's
    # find_package(GTest) does.
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()
