# Installing Pondrith 2 like any other game, and packaging it as a .deb.
#
#   cmake --install build --prefix P      (or DESTDIR=... cmake --install build)
#
#   P/bin/pondrith2                                  launcher (sh): enters the assets
#                                                    folder, then execs the game
#   P/libexec/pondrith2/pondrith2                    the game itself
#   P/share/pondrith2/                               font, pictures and sounds
#   P/share/applications/pondrith2.desktop           desktop entry
#   P/share/icons/hicolor/NxN/apps/pondrith2.png     icon, drawn from the frog sprite
#   P/share/doc/pondrith2/                           our licence and the font's
#
# The launcher finds everything relative to its own location, so the tree works
# wherever it ends up (DESTDIR staging, a moved prefix, an unpacked .deb).
include(GNUInstallDirs)

foreach(dir BINDIR LIBEXECDIR DATADIR DOCDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the install prefix "
      "(the launcher finds the game relative to itself), not '${CMAKE_INSTALL_${dir}}'")
  endif()
endforeach()

set(PONDRITH_INSTALL_GAMEDIR "${CMAKE_INSTALL_LIBEXECDIR}/pondrith2")
set(PONDRITH_INSTALL_ASSETDIR "${CMAKE_INSTALL_DATADIR}/pondrith2")

# The game opens exactly these files from its working directory.
set(PONDRITH_ASSET_FILES
  DelaGothicOne-Regular.ttf
  player1.png player2.png player3.png bullet.png
  pool1.png pool2.png pool3.png fly1.png back.png
  spawn1.png spawn2.png death.png
  kill.wav shoot.wav spawn.wav damage.wav death.wav frog.wav)
list(TRANSFORM PONDRITH_ASSET_FILES PREPEND "${CMAKE_SOURCE_DIR}/assets/"
  OUTPUT_VARIABLE pondrith_asset_paths)

# --- the game and its assets ---------------------------------------------------------
install(TARGETS pondrith2 RUNTIME DESTINATION "${PONDRITH_INSTALL_GAMEDIR}")
install(FILES ${pondrith_asset_paths} DESTINATION "${PONDRITH_INSTALL_ASSETDIR}")

# --- the launcher ----------------------------------------------------------------------
# Paths from the launcher's folder to the game's folder and to the assets, worked out
# on a stand-in root (only the layout below the prefix matters).
file(RELATIVE_PATH PONDRITH_BIN_TO_GAME
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${PONDRITH_INSTALL_GAMEDIR}")
file(RELATIVE_PATH PONDRITH_BIN_TO_ASSETS
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${PONDRITH_INSTALL_ASSETDIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/pondrith2-launcher.sh.in"
  "${CMAKE_BINARY_DIR}/launcher/pondrith2" @ONLY)
install(PROGRAMS "${CMAKE_BINARY_DIR}/launcher/pondrith2" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# --- desktop entry and icon ----------------------------------------------------------
install(FILES "${CMAKE_CURRENT_LIST_DIR}/pondrith2.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

add_subdirectory("${CMAKE_SOURCE_DIR}/tools/icon" "${CMAKE_BINARY_DIR}/tools/icon")
set(PONDRITH_ICON_SIZES 48 64 128)
set(pondrith_icons)
foreach(size IN LISTS PONDRITH_ICON_SIZES)
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/pondrith2.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps"
    COMMAND pondrith2-icon "${CMAKE_SOURCE_DIR}/assets/player1.png" ${size} "${icon}"
    DEPENDS pondrith2-icon "${CMAKE_SOURCE_DIR}/assets/player1.png"
    COMMENT "Drawing the ${size}x${size} icon from player1.png"
    VERBATIM)
  list(APPEND pondrith_icons "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(pondrith2-icons ALL DEPENDS ${pondrith_icons})

# --- licences ------------------------------------------------------------------------
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/assets/DelaGothicOne-Regular.LICENSE"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# --- Debian package: cd build && cpack ---------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pondrith2)
set(CPACK_PACKAGE_VENDOR "The Pondrith 2 developers")
set(CPACK_PACKAGE_CONTACT "Pondrith 2 developers <pondrith2@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small arcade game: a frog guards its spawn pool from flies")
set(CPACK_PACKAGE_DESCRIPTION "You are a frog guarding a spawn pool in the middle of a pond. \
Flies swarm in from the left and right, faster and in larger waves as the run goes \
on, and the pool hatches spawnlings that walk to your rally point. Move with \
W A S D, aim with the mouse and shoot with the left button.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The SDL2 runtime libraries, named outright; dpkg-shlibdeps (dpkg-dev, and `file`)
# adds the C and C++ runtimes with their minimum versions when it is available.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0")
find_program(PONDRITH_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(PONDRITH_FILE_PROGRAM file)
if(PONDRITH_DPKG_SHLIBDEPS AND PONDRITH_FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps or file not found: the .deb will depend only on the "
    "SDL2 libraries named in cmake/install.cmake")
endif()
find_program(PONDRITH_DPKG dpkg)
if(PONDRITH_DPKG)
  execute_process(COMMAND "${PONDRITH_DPKG}" --print-architecture
    OUTPUT_VARIABLE PONDRITH_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE arch_result)
  if(arch_result EQUAL 0 AND PONDRITH_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${PONDRITH_DEB_ARCH}")
  endif()
endif()

include(CPack)
