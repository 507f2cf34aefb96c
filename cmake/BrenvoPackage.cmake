# cpack -G DEB: a Debian package of everything cmake --install installs, its dependencies taken
# from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${BRENVO_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Orvantel")
set(CPACK_PACKAGE_CONTACT "Brenvo maintainers <maintainers@orvantel.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Brenvo's share panel and desktop widgets")
# Debian keeps the lines of the long description within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "brenvo-share adds texts, web links and PDFs to Brenvo's share inbox from file\n"
    "managers and the command line; brenvo-widgets draws Brenvo's streak and\n"
    "review-garden widgets on the desktop, in a window and in status bars.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The widgets open their link with xdg-open; the share panel names its fonts; without Qt's Wayland
# platform the windows fall back to XWayland in a Wayland session.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-inter, qt6-wayland")
# Without bash-completion, bash completes nothing of ours.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dbus-user-session, bash-completion")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/BrenvoConffiles.cmake)
include(CPack)
