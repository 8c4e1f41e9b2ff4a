# The Windows programs' resources: the icon (a multi-size .ico rendered at build time from
# the one drawing of it, packaging/linux/icons/), version information from the project's
# one version, and a manifest (per-monitor DPI awareness, UTF-8 as the process's code
# page, common controls 6).
#
# vexa_add_windows_resources(TARGET FILE_NAME DESCRIPTION) gives TARGET its resources.

set(VEXA_ICON_SOURCE ${PROJECT_SOURCE_DIR}/packaging/linux/icons/example.tarvo.DorrenZaveVexa.svg)
set(VEXA_WINDOWS_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(VEXA_ICO ${VEXA_WINDOWS_RESOURCES}/DorrenZaveVexa.ico)
set(VEXA_ICO_SIZES 16 20 24 32 40 48 64 256)

find_program(VEXA_RSVG_CONVERT rsvg-convert REQUIRED)
# ImageMagick's own convert: something else of that name may stand before it on the PATH.
find_program(VEXA_IMAGEMAGICK NAMES convert-im6.q16 convert PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(icon_pngs)
set(icon_commands)
foreach(size IN LISTS VEXA_ICO_SIZES)
    set(png ${VEXA_WINDOWS_RESOURCES}/icon-${size}.png)
    list(APPEND icon_pngs ${png})
    list(APPEND icon_commands COMMAND ${VEXA_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${VEXA_ICON_SOURCE})
endforeach()
add_custom_command(OUTPUT ${VEXA_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXA_WINDOWS_RESOURCES}
    ${icon_commands}
    COMMAND ${VEXA_IMAGEMAGICK} ${icon_pngs} ${VEXA_ICO}
    DEPENDS ${VEXA_ICON_SOURCE}
    COMMENT "Rendering the program's icon for Windows"
    VERBATIM)
add_custom_target(vexa_windows_icon DEPENDS ${VEXA_ICO})

set(VEXA_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR}")
foreach(part PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
        string(APPEND VEXA_RC_VERSION_COMMAS ",0")
    else()
        string(APPEND VEXA_RC_VERSION_COMMAS ",${PROJECT_VERSION_${part}}")
    endif()
endforeach()
string(REPLACE "," "." VEXA_RC_VERSION_DOTTED "${VEXA_RC_VERSION_COMMAS}")

function(vexa_add_windows_resources target file_name description)
    string(MAKE_C_IDENTIFIER "${target}" VEXA_RC_MANIFEST_NAME)
    set(VEXA_RC_FILE_NAME "${file_name}")
    get_filename_component(VEXA_RC_INTERNAL_NAME "${file_name}" NAME_WE)
    set(VEXA_RC_DESCRIPTION "${description}")
    set(VEXA_RC_ICON ${VEXA_ICO})
    set(VEXA_RC_MANIFEST ${VEXA_WINDOWS_RESOURCES}/${target}.manifest)

    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/Program.manifest.in ${VEXA_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/Program.rc.in ${VEXA_WINDOWS_RESOURCES}/${target}.rc @ONLY)

    target_sources(${target} PRIVATE ${VEXA_WINDOWS_RESOURCES}/${target}.rc)
    set_source_files_properties(${VEXA_WINDOWS_RESOURCES}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${VEXA_ICO};${VEXA_RC_MANIFEST}")
    add_dependencies(${target} vexa_windows_icon)
endfunction()
