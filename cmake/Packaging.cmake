# CPack's Debian package of what cmake/Install.cmake installs: scripts/package makes
# build/dorren-zave-vexa_<version>_<arch>.deb. No maintainer scripts: dpkg's triggers
# refresh the icon, desktop and MIME caches by themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VEXA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VEXA_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${VEXA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VEXA_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION
"Dorren Zave Vexa shows the panel of the Dorren Zave control surface and lets
you see and change what each of its 87 controls sends, in Mackie Control and
HUI modes. It uploads the mapping to the device over MIDI, saves and loads
mapping files (*.vexa), and upgrades the device's firmware.

The package also holds vexa-cli, which runs the same mapping and upgrade code
from a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# cmake/Install.cmake strips the two programs the way Debian's own tools do.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VEXA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The framework opens the X libraries at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
# The framework draws its text with the fonts it finds; without any, labels are blank.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")

include(CPack)
