# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install`
# installs, under /usr. The shared libraries it needs are found by dpkg-shlibdeps; the
# fonts that give the window its Korean texts are named here.
set(CPACK_PACKAGE_NAME findinfiles)
set(CPACK_PACKAGE_VENDOR "findinfiles developers")
set(CPACK_PACKAGE_CONTACT "findinfiles maintainers <maintainers@findinfiles.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Pick a folder, a file mask and a text: every file of the folder tree whose\n\
extension matches the mask and that holds the text, ASCII case ignored, is\n\
listed. A click shows the file in a syntax-coloured viewer, a double-click\n\
opens it with its program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, fonts-dejavu-core, fonts-liberation2, fonts-wine, xdg-utils")
# Qt's Wayland platform, so that the program runs natively in a Wayland session (Debian's
# default desktop session) instead of through XWayland.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-wayland")
# Qt's GTK platform theme hands a dark GTK theme's colours to the window.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-gtk-platformtheme")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
include(CPack)
