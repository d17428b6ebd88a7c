# Run by cpack before it installs the project to pack it: the Debian package gets
# the Debian layout (see cmake/install.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(ENV{PONDRITH_INSTALL_LAYOUT} debian)
endif()
