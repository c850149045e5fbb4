# What `cmake --install` puts where Debian expects it, and the .deb that CPack makes of it
# (scripts/package.sh): the game in bin/, its assets in share/crease/ (found there by the
# installed game), the desktop entry and the icon in their freedesktop folders.

install(TARGETS crease RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CREASE_INSTALL_ASSETS_DIR})
install(FILES packaging/crease.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon is drawn by scripts/make_icon.py at build time, so no generated picture is kept
# in the tree.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CREASE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CREASE_ICONS ${CREASE_ICON_DIR}/crease.svg ${CREASE_ICON_DIR}/crease-48.png
    ${CREASE_ICON_DIR}/crease-128.png ${CREASE_ICON_DIR}/crease-256.png)
add_custom_command(OUTPUT ${CREASE_ICONS}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CREASE_ICON_DIR}
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make_icon.py ${CREASE_ICON_DIR}
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make_icon.py
                   COMMENT "Drawing the game's icon")
add_custom_target(crease_icons ALL DEPENDS ${CREASE_ICONS})
install(FILES ${CREASE_ICON_DIR}/crease.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${CREASE_ICON_DIR}/crease-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME crease.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crease)
set(CPACK_PACKAGE_VENDOR "The Crease developers")
set(CPACK_PACKAGE_CONTACT "The Crease developers <crease@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cricket game played ball by ball")
set(CPACK_PACKAGE_DESCRIPTION "Crease is a cricket game: quick matches, knockout tournaments, leagues, \
a World Cup and two challenge ladders, played ball by ball on a simulated ground, in a window \
(crease play) or headless from the command line (crease sim).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links become its dependencies (dpkg-shlibdeps). The window's font is read
# from a file and OpenGL is opened at run time (libepoxy), so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
