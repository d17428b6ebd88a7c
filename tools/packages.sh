# The Debian packages the project needs, in one place.
# shellcheck shell=bash
build_packages=(cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev)
build_packages+=(libtomlplusplus-dev)  # the settings file's reader and writer, header-only
test_packages=(googletest libgtest-dev)
test_packages+=(clang)  # the unit tests built a second time with Clang, warnings as errors
test_packages+=(desktop-file-utils dpkg-dev file)  # install tests: desktop entry, .deb and its dependencies
test_packages+=(lintian appstream man-db fonts-dejavu-core)  # install tests: package, metadata and manual checks; the font the .deb links to
test_packages+=(xvfb xdotool openbox x11-utils imagemagick valgrind)  # whole-program tests: a real X window, screenshots, memcheck
test_packages+=(zlib1g-dev)  # whole-program tests: writing oversized PNG pictures
test_packages+=(python3-fonttools python3-pil)  # the browser's smaller assets, checked against the game's own
# The browser version (./package web, ./play --web and the browser test in ./check):
# Debian's Emscripten, the source packages of SDL2, its companions, FreeType and
# HarfBuzz (apt-get source needs dpkg-dev; the -dev packages name the versions), the
# zip, and a real Chromium driven through chromedriver by Selenium, with PIL to read
# its screenshots.
web_packages=(emscripten dpkg-dev zip libfreetype-dev libharfbuzz-dev chromium chromium-driver python3-selenium python3-pil)
web_packages+=(python3-fonttools)  # the font cut down to the glyphs the game draws, in smaller-assets
web_packages+=(googletest nodejs)  # the unit tests built with emcc and run under Node
# The same checks in Firefox (its own WebDriver BiDi, spoken over websockets: Debian has
# no geckodriver) and in WebKitGTK (its WebKitWebDriver driving the MiniBrowser in Xvfb).
web_packages+=(firefox-esr python3-websockets webkit2gtk-driver xvfb)
web_packages+=(libtomlplusplus-dev)  # its headers, copied into the build (cmake/tomlplusplus.cmake)
web_packages+=(brotli)  # the site's .br copies beside its .gz ones, for servers that send them
# The Windows zip (./package windows) and its test under Wine in ./check: the MinGW
# cross-compiler; dpkg-dev for apt-get source (SDL2 and the rest are built from
# Debian's own sources), libfreetype-dev and libharfbuzz-dev for FreeType's and
# HarfBuzz's versions; ImageMagick draws the exe's icon; Wine in Xvfb plays the zip.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  dpkg-dev libfreetype-dev libharfbuzz-dev googletest imagemagick zip unzip wine wine64 xvfb xdotool openbox x11-utils
  libtomlplusplus-dev)
# The Debian package (./package deb): dpkg-shlibdeps (dpkg-dev, file) works out its
# dependencies.
deb_packages=(dpkg-dev file)
# The releases' tests in ./check (tests/release/): a second clone built and compared
# byte for byte, diffoscope showing where two builds differ.
release_packages=(git diffoscope-minimal)
# The Linux tarball (./package linux) and its test in ./check: debootstrap (with the
# archive's keys) makes the bare Debian 11 root it is built in and the bare Debian 11
# and 12 roots it is played in; dpkg-dev, libfreetype-dev and libharfbuzz-dev name the
# sources' versions (as for Windows); binutils reads what its files ask of the system;
# Xvfb, openbox and xdotool drive its window, weston (on that Xvfb) its Wayland run,
# desktop-file-validate checks its menu entry.
linux_packages=(debootstrap debian-archive-keyring dpkg-dev libfreetype-dev libharfbuzz-dev binutils
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev xvfb xdotool openbox x11-utils weston
  desktop-file-utils libtomlplusplus-dev)
