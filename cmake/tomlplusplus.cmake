# toml++, the settings file's reader and writer, used header-only: the imported target
# tomlplusplus_headers. Its headers are copied from where they are installed (Debian:
# libtomlplusplus-dev, /usr/include/toml++) into the build folder and included from
# there, so a cross build (Windows, the browser) takes them without also seeing the
# build machine's own /usr/include. PONDRITH_TOMLPP_INCLUDE names the folder that holds
# toml++/ where it is not found by itself (the Linux tarball's build root).
set(PONDRITH_TOMLPP_INCLUDE "" CACHE PATH "A folder holding toml++/toml.h")
if(PONDRITH_TOMLPP_INCLUDE)
  set(pondrith_tomlpp_from "${PONDRITH_TOMLPP_INCLUDE}")
else()
  find_path(pondrith_tomlpp_from toml++/toml.h PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
endif()
if(NOT EXISTS "${pondrith_tomlpp_from}/toml++/toml.h")
  message(FATAL_ERROR "toml++ not found (toml++/toml.h): install libtomlplusplus-dev "
    "(see tools/packages.sh), or name its folder with -DPONDRITH_TOMLPP_INCLUDE=...")
endif()
set(pondrith_tomlpp_copy "${CMAKE_BINARY_DIR}/third-party")
file(REMOVE_RECURSE "${pondrith_tomlpp_copy}/toml++")
file(COPY "${pondrith_tomlpp_from}/toml++" DESTINATION "${pondrith_tomlpp_copy}")
add_library(tomlplusplus_headers INTERFACE IMPORTED)
set_property(TARGET tomlplusplus_headers PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${pondrith_tomlpp_copy}")
set_property(TARGET tomlplusplus_headers PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${pondrith_tomlpp_copy}")
message(STATUS "toml++: headers from ${pondrith_tomlpp_from}")
