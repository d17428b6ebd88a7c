# Installing Pondrith 2 like any other game, and packaging it as a .deb.
#
#   cmake --install build --prefix P      (or DESTDIR=... cmake --install build)
#
#   P/bin/pondrith2                                  launcher (sh): enters the assets
#                                                    folder, then execs the game
#   P/libexec/pondrith2/pondrith2                    the game itself
#   P/share/pondrith2/                               font, pictures and sounds
#   P/share/applications/pondrith2.desktop           desktop entry
#   P/share/metainfo/invalid.example.pondrith2.metainfo.xml   for software centres
#   P/share/icons/hicolor/NxN/apps/pondrith2.png     icons, 16 to 256 px
#   P/share/man/man6/pondrith2.6.gz                  manual page
#   P/share/doc/pondrith2/                           copyright, changelog, licences
#
# The launcher finds everything relative to its own location, so the tree works
# wherever it ends up (DESTDIR staging, a moved prefix, an unpacked .deb).
#
# The Debian layout (what `cpack` packs, or any install run with the environment
# variable PONDRITH_INSTALL_LAYOUT=debian) differs in two places only: the launcher
# goes to P/games, where Debian keeps games, and the font in the assets folder is a
# link to DejaVu Sans Bold as the package fonts-dejavu-core installs it.
include(GNUInstallDirs)

foreach(dir BINDIR LIBEXECDIR DATADIR DOCDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the install prefix "
      "(the launcher finds the game relative to itself), not '${CMAKE_INSTALL_${dir}}'")
  endif()
endforeach()

set(PONDRITH_INSTALL_GAMEDIR "${CMAKE_INSTALL_LIBEXECDIR}/pondrith2")
set(PONDRITH_INSTALL_ASSETDIR "${CMAKE_INSTALL_DATADIR}/pondrith2")
set(PONDRITH_INSTALL_GAMESDIR games)  # the launcher's folder in the Debian layout
set(PONDRITH_APPSTREAM_ID invalid.example.pondrith2)

# The game opens exactly these files from its working directory; the font first.
set(PONDRITH_FONT_FILE DelaGothicOne-Regular.ttf)
set(PONDRITH_SYSTEM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(PONDRITH_ASSET_FILES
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
# One launcher for each place it can go. The paths from its folder to the game's
# folder and to the assets are worked out on a stand-in root (only the layout below
# the prefix matters).
foreach(layout plain debian)
  if(layout STREQUAL "debian")
    set(launcher_dir "${PONDRITH_INSTALL_GAMESDIR}")
  else()
    set(launcher_dir "${CMAKE_INSTALL_BINDIR}")
  endif()
  file(RELATIVE_PATH PONDRITH_BIN_TO_GAME "/prefix/${launcher_dir}" "/prefix/${PONDRITH_INSTALL_GAMEDIR}")
  file(RELATIVE_PATH PONDRITH_BIN_TO_ASSETS "/prefix/${launcher_dir}" "/prefix/${PONDRITH_INSTALL_ASSETDIR}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/pondrith2-launcher.sh.in"
    "${CMAKE_BINARY_DIR}/launcher/${layout}/pondrith2" @ONLY)
endforeach()

# The Debian package's font: a relative link from the assets folder to the system's
# DejaVu Sans Bold, as installed under /usr.
file(RELATIVE_PATH pondrith_font_link "/usr/${PONDRITH_INSTALL_ASSETDIR}" "${PONDRITH_SYSTEM_FONT}")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/debian-font")
file(REMOVE "${CMAKE_BINARY_DIR}/debian-font/${PONDRITH_FONT_FILE}")
file(CREATE_LINK "${pondrith_font_link}" "${CMAKE_BINARY_DIR}/debian-font/${PONDRITH_FONT_FILE}" SYMBOLIC)

# Which layout is decided when installing, so that one build tree both installs
# plainly and packs the .deb.
set(pondrith_layout_code [=[
if("$ENV{PONDRITH_INSTALL_LAYOUT}" STREQUAL "debian")
  set(pondrith_layout debian)
  set(pondrith_launcher_dir "@PONDRITH_INSTALL_GAMESDIR@")
  set(pondrith_font "@CMAKE_BINARY_DIR@/debian-font/@PONDRITH_FONT_FILE@")
else()
  set(pondrith_layout plain)
  set(pondrith_launcher_dir "@CMAKE_INSTALL_BINDIR@")
  set(pondrith_font "@CMAKE_SOURCE_DIR@/assets/@PONDRITH_FONT_FILE@")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${pondrith_launcher_dir}" TYPE PROGRAM
  FILES "@CMAKE_BINARY_DIR@/launcher/${pondrith_layout}/pondrith2")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/@PONDRITH_INSTALL_ASSETDIR@" TYPE FILE
  FILES "${pondrith_font}")
]=])
string(CONFIGURE "${pondrith_layout_code}" pondrith_layout_code @ONLY)
install(CODE "${pondrith_layout_code}")

# --- desktop entry, software-centre metadata and icons -------------------------------
install(FILES "${CMAKE_CURRENT_LIST_DIR}/pondrith2.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/pondrith2.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
  RENAME "${PONDRITH_APPSTREAM_ID}.metainfo.xml")

add_subdirectory("${CMAKE_SOURCE_DIR}/tools/icon" "${CMAKE_BINARY_DIR}/tools/icon")
set(PONDRITH_ICON_SIZES 16 22 24 32 48 64 128 256)
set(pondrith_icons)
foreach(size IN LISTS PONDRITH_ICON_SIZES)
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/pondrith2.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps"
    COMMAND pondrith2-icon ${size} "${icon}"
    DEPENDS pondrith2-icon
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND pondrith_icons "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(pondrith2-icons ALL DEPENDS ${pondrith_icons})

# --- manual page, changelog, copyright and licences ------------------------------------
# Compressed as Debian ships them (gzip -9n: no name or time stamp inside, so the
# same input gives the same bytes); where there is no gzip they go in plain.
find_program(PONDRITH_GZIP gzip)
set(pondrith_compressed)
function(pondrith_compress source name out_var)
  if(PONDRITH_GZIP)
    set(out "${CMAKE_BINARY_DIR}/compressed/${name}.gz")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${CMAKE_BINARY_DIR}/compressed/${name}"
      COMMAND "${PONDRITH_GZIP}" -9nf "${CMAKE_BINARY_DIR}/compressed/${name}"
      DEPENDS "${source}"
      COMMENT "Compressing ${name}"
      VERBATIM)
    set(pondrith_compressed ${pondrith_compressed} "${out}" PARENT_SCOPE)
    set(${out_var} "${out}" PARENT_SCOPE)
  else()
    set(${out_var} "${source}" PARENT_SCOPE)
  endif()
endfunction()
pondrith_compress("${CMAKE_CURRENT_LIST_DIR}/pondrith2.6" pondrith2.6 pondrith_man_page)
pondrith_compress("${CMAKE_CURRENT_LIST_DIR}/changelog" changelog pondrith_changelog)
if(pondrith_compressed)
  add_custom_target(pondrith2-compressed-docs ALL DEPENDS ${pondrith_compressed})
endif()

install(FILES "${pondrith_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/copyright" "${pondrith_changelog}"
  "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/assets/DelaGothicOne-Regular.LICENSE"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# --- Debian package: cd build && cpack ---------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pondrith2)
set(CPACK_PACKAGE_VENDOR "The Pondrith 2 developers")
set(CPACK_PACKAGE_CONTACT "Pondrith 2 developers <pondrith2@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small arcade game: a frog guards its spawn pool from flies")
# Wrapped to fit Debian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "You are a frog guarding a spawn pool in the middle of a pond.
Flies swarm in from the left and right, faster and in larger waves as the
run goes on, and the pool hatches spawnlings that walk to your rally point.
Move with W A S D, aim with the mouse and shoot with the left button.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Read by cpack itself: selects the Debian layout for the .deb's install.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-layout.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev, and `file`) works out the libraries with their minimum
# versions; only where it is missing are the SDL2 runtime libraries named by hand.
find_program(PONDRITH_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(PONDRITH_FILE_PROGRAM file)
if(PONDRITH_DPKG_SHLIBDEPS AND PONDRITH_FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
else()
  message(STATUS "dpkg-shlibdeps or file not found: the .deb will depend only on the "
    "SDL2 libraries named in cmake/install.cmake")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0")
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
