# SDL2 and its three companions as the imported targets SDL2::SDL2,
# SDL2_image::SDL2_image, SDL2_mixer::SDL2_mixer and SDL2_ttf::SDL2_ttf.
#
# Each comes from its CMake config package where one is installed, and otherwise
# from its pkg-config file: some distributions ship only pkg-config files for the
# companions, and older SDL2 config files define no SDL2::SDL2 target.
function(pondrith_find_sdl package target module)
  find_package(${package} CONFIG QUIET)
  if(TARGET ${target})
    message(STATUS "${package}: CMake config package in ${${package}_DIR}")
    return()
  endif()
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR "${package} not found: it has no CMake config package here and "
      "pkg-config is not installed to look for '${module}'. Install the ${package} "
      "development files (Debian: see tools/packages.sh).")
  endif()
  pkg_check_modules(pondrith_pc_${package} REQUIRED IMPORTED_TARGET ${module})
  add_library(${target} INTERFACE IMPORTED)
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::pondrith_pc_${package})
  message(STATUS "${package}: pkg-config module ${module} ${pondrith_pc_${package}_VERSION}")
endfunction()

pondrith_find_sdl(SDL2 SDL2::SDL2 sdl2)
pondrith_find_sdl(SDL2_image SDL2_image::SDL2_image SDL2_image)
pondrith_find_sdl(SDL2_mixer SDL2_mixer::SDL2_mixer SDL2_mixer)
pondrith_find_sdl(SDL2_ttf SDL2_ttf::SDL2_ttf SDL2_ttf)
