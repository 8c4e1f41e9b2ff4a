# What `cmake --install` puts on a Linux desktop: the editor as dorren-zave-vexa,
# vexa-cli, the desktop entry, the icons, the .vexa file type, the AppStream metainfo,
# the manual pages and the license. Everything it needs but the two programs comes from
# packaging/linux/; the generated files are made in the build tree's packaging/ folder.
include(GNUInstallDirs)

# Installing (and CPack) takes what is built and builds nothing itself: the package
# holds two programs, and "everything" would also mean every test and benchmark.
# scripts/package builds exactly the targets the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(VEXA_PACKAGE_NAME dorren-zave-vexa)
set(VEXA_APP_ID example.tarvo.DorrenZaveVexa)
# The day this version was released: the metainfo, the manual pages and the package's
# changelog show it. Change it together with the version in project().
set(VEXA_RELEASE_DATE 2026-12-12)

set(VEXA_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging/linux)
set(VEXA_PACKAGING_BINARY ${PROJECT_BINARY_DIR}/packaging)
set(VEXA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${VEXA_PACKAGE_NAME})

execute_process(COMMAND date -u -R -d "${VEXA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VEXA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

configure_file(${VEXA_PACKAGING_SOURCE}/${VEXA_APP_ID}.metainfo.xml.in
               ${VEXA_PACKAGING_BINARY}/${VEXA_APP_ID}.metainfo.xml @ONLY)
configure_file(${VEXA_PACKAGING_SOURCE}/changelog.in ${VEXA_PACKAGING_BINARY}/changelog @ONLY)
foreach(page dorren-zave-vexa vexa-cli)
    configure_file(${VEXA_PACKAGING_SOURCE}/man/${page}.1 ${VEXA_PACKAGING_BINARY}/man/${page}.1 @ONLY)
endforeach()

# Manual pages and the changelog go in gzipped, without a time stamp, as Debian wants
# them (the same bytes from every build).
set(VEXA_GZIPPED)
foreach(file man/dorren-zave-vexa.1 man/vexa-cli.1 changelog)
    add_custom_command(OUTPUT ${VEXA_PACKAGING_BINARY}/${file}.gz
        COMMAND gzip -9 -n -c ${VEXA_PACKAGING_BINARY}/${file} > ${VEXA_PACKAGING_BINARY}/${file}.gz
        DEPENDS ${VEXA_PACKAGING_BINARY}/${file}
        VERBATIM)
    list(APPEND VEXA_GZIPPED ${VEXA_PACKAGING_BINARY}/${file}.gz)
endforeach()

# The icon is drawn once, as SVG; every PNG size of the hicolor theme is rendered from it.
set(VEXA_ICON_SVG ${VEXA_PACKAGING_SOURCE}/icons/${VEXA_APP_ID}.svg)
set(VEXA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
find_program(RSVG_CONVERT rsvg-convert)
set(VEXA_ICON_PNGS)
if(RSVG_CONVERT)
    foreach(size IN LISTS VEXA_ICON_SIZES)
        set(png ${VEXA_PACKAGING_BINARY}/icons/${size}x${size}/${VEXA_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXA_PACKAGING_BINARY}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${VEXA_ICON_SVG}
            DEPENDS ${VEXA_ICON_SVG}
            VERBATIM)
        list(APPEND VEXA_ICON_PNGS ${png})
    endforeach()
else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: the PNG icons are left out of the install (scripts/setup installs it)")
endif()

add_custom_target(vexa_desktop_files ALL DEPENDS ${VEXA_GZIPPED} ${VEXA_ICON_PNGS})

# The build's executable keeps its name with spaces; installed, it is dorren-zave-vexa.
# When stripping is asked for (cmake --install --strip, and CPack), the programs lose
# their symbols and the compiler's notes, as Debian's own packaging tools leave them.
install(PROGRAMS $<TARGET_FILE:vexa_app> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${VEXA_PACKAGE_NAME})
install(PROGRAMS $<TARGET_FILE:vexa-cli> DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program ${VEXA_PACKAGE_NAME} vexa-cli)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

install(FILES ${VEXA_PACKAGING_SOURCE}/${VEXA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VEXA_PACKAGING_BINARY}/${VEXA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VEXA_PACKAGING_SOURCE}/${VEXA_PACKAGE_NAME}-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VEXA_PACKAGE_NAME}.xml)
install(FILES ${VEXA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(png IN LISTS VEXA_ICON_PNGS)
    get_filename_component(size_dir ${png} DIRECTORY)
    get_filename_component(size_dir ${size_dir} NAME)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size_dir}/apps)
endforeach()
install(FILES ${VEXA_PACKAGING_BINARY}/man/dorren-zave-vexa.1.gz ${VEXA_PACKAGING_BINARY}/man/vexa-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${VEXA_PACKAGING_SOURCE}/copyright
              ${VEXA_PACKAGING_BINARY}/changelog.gz
        DESTINATION ${VEXA_DOC_DIR})
install(FILES ${VEXA_PACKAGING_SOURCE}/lintian/${VEXA_PACKAGE_NAME}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
