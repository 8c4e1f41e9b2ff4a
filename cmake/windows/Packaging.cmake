# The Windows installer and the portable zip of what cmake/windows/Install.cmake installs:
# scripts/package-windows makes build-windows/packages/DorrenZaveVexa-<version>-win64.exe
# (CPack's NSIS generator, Debian's `nsis`) and DorrenZaveVexa-<version>-win64.zip.
#
# The installer puts the two programs in Program Files\Dorren Zave Vexa, a Start-menu
# folder with the editor and the uninstaller, the .vexa file type and an entry in
# Add/Remove Programs; its uninstaller takes all of that away again and leaves the
# user's settings and mapping files. The Installer.nsh beside this file does what CPack's
# script does not. `/S` installs and uninstalls silently.
set(CPACK_GENERATOR NSIS ZIP)
# The NSIS fragments below are written as NSIS reads them, not escaped for CMake twice.
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${VEXA_VENDOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${VEXA_SUMMARY})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${VEXA_PRODUCT_NAME})
# Without the version: a newer installer finds the older installation under the same key
# and removes it first (CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL).
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# CPack's NSIS default is a 32-bit installer, which these machines refuse to run; Debian's
# makensis also has the 64-bit target, whose program folder is $PROGRAMFILES64 and whose
# registry is the 64-bit one.
get_target_property(VEXA_EXE vexa_app OUTPUT_NAME)
string(APPEND VEXA_EXE ${CMAKE_EXECUTABLE_SUFFIX})
set(VEXA_PROGID ${VEXA_VENDOR}.${PROJECT_NAME}.Mapping)
set(VEXA_TYPE_NAME "Dorren Zave mapping")
set(VEXA_SHORTCUT_DESCRIPTION "Edit the MIDI mappings of the Dorren Zave control surface and upgrade its firmware")
set(VEXA_INSTALLER_NSH ${PROJECT_BINARY_DIR}/packaging/Installer.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Installer.nsh.in ${VEXA_INSTALLER_NSH} @ONLY)

set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include \"${VEXA_INSTALLER_NSH}\"")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME ${VEXA_PRODUCT_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${VEXA_PRODUCT_NAME})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${VEXA_EXE})
set(CPACK_NSIS_MUI_ICON ${VEXA_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VEXA_ICO})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_URL_INFO_ABOUT ${VEXA_HOMEPAGE})
set(CPACK_NSIS_CONTACT ${VEXA_MAINTAINER})
set(CPACK_NSIS_CREATE_ICONS_EXTRA "!insertmacro VexaCreateShortcut")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "!insertmacro VexaDeleteShortcut")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro VexaRegisterFileType\n!insertmacro VexaDescribeInstallation")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro VexaUnregisterFileType")

include(CPack)
