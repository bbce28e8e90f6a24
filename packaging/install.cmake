# Installing and packaging the desktop game: the program, its content, a desktop entry, icons drawn
# by the game's own art code and AppStream metadata under the prefix; `cpack` makes a Debian package.
include(GNUInstallDirs)

set(PB_APP_ID "jp.kaede_soft.PuzzleBattle")
set(PB_DATA_NAME "puzzle-battle")  # <prefix>/share/puzzle-battle/content, as FindContentDir looks
set(PB_ICON_SIZES 16 32 48 64 128 256 512)

# The icons are drawn at build time, each size natively.
find_package(ZLIB REQUIRED)
add_executable(pb_icons ${CMAKE_SOURCE_DIR}/src/app/icons_main.cpp ${CMAKE_SOURCE_DIR}/src/art/app_icon.cpp
               ${CMAKE_SOURCE_DIR}/src/art/raster.cpp)
target_include_directories(pb_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pb_icons PRIVATE ZLIB::ZLIB pb_warnings)
set(PB_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PB_ICON_FILES)
foreach(size IN LISTS PB_ICON_SIZES)
  list(APPEND PB_ICON_FILES ${PB_ICON_DIR}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${PB_ICON_FILES}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PB_ICON_DIR}
                   COMMAND pb_icons ${PB_ICON_DIR} ${PB_ICON_SIZES}
                   DEPENDS pb_icons COMMENT "Drawing the game's icons")
add_custom_target(pb_icon_files ALL DEPENDS ${PB_ICON_FILES})

configure_file(${CMAKE_SOURCE_DIR}/packaging/app.desktop.in ${CMAKE_BINARY_DIR}/packaging/${PB_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/app.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${PB_APP_ID}.metainfo.xml @ONLY)

install(TARGETS puzzle_battle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${PB_DATA_NAME}/content)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS PB_ICON_SIZES)
  install(FILES ${PB_ICON_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PB_APP_ID}.png)
endforeach()

# cpack: a Debian package that apt installs on a fresh Debian 12 (the library dependencies are worked
# out by dpkg-shlibdeps, except SDL's, which the program opens itself when its window opens and
# dpkg-shlibdeps cannot see; the font is a package of its own).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PB_DATA_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "kaede-soft")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle battle game: drag pieces, make combos, beat the enemy")
set(CPACK_PACKAGE_DESCRIPTION "A single-player puzzle battle game with Japanese screen texts. Drag one piece across a 6 x 5 board under a 7-second countdown; every line of three or more is removed in cascading combos that attack the enemy or heal you.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PB_DATA_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "kaede-soft <games@kaede-soft.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic, fontconfig, libsdl2-2.0-0, libsdl2-ttf-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
