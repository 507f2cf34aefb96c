# cpack -G DEB: a Debian package of everything cmake --install installs, its dependencies taken
# from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brenvo-extensions)
set(CPACK_PACKAGE_VENDOR "Orvantel")
set(CPACK_PACKAGE_CONTACT "Brenvo maintainers <maintainers@orvantel.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Brenvo's share panel and desktop widgets")
set(CPACK_PACKAGE_DESCRIPTION
    "brenvo-share adds texts, web links and PDFs to Brenvo's share inbox from file managers and\nthe command line; brenvo-widgets draws Brenvo's streak and review-garden widgets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The widgets open their link with xdg-open; the share panel names its fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-inter")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dbus-user-session")
include(CPack)
