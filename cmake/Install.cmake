# `cmake --install`: the two programs, the content where the game looks for it beside its
# program (<prefix>/share/lane-battle/content), and a desktop entry with its icon. `cpack -G
# DEB` packages the same tree; its dependencies are the shared libraries the programs link
# (found by dpkg-shlibdeps) and the font the window looks up at run time.

install(TARGETS game RUNTIME DESTINATION bin)
install(TARGETS sdk-samples RUNTIME DESTINATION bin)
if(TARGET services)
  install(TARGETS services RUNTIME DESTINATION bin)
endif()
# The content folder whole, with its ".content-root" marker.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/lane-battle/content)
install(FILES ${CMAKE_SOURCE_DIR}/app/game/lane-battle.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/game/lane-battle.svg
        DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME lane-battle)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Side-view lane battle strategy game with its local services")
set(CPACK_PACKAGE_CONTACT "Lane Battle team <lane-battle@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
