# Sourced by tests/web/unit-tests and tests/web/frame-test, with $root set: installs what
# they need and configures build-web-tests/, their build with Debian's Emscripten against
# the same SDL2 and companions as the site (tools/web/build-deps). Sets $build.
source "$root/tools/packages.sh"
"$root/tools/install-packages" "${build_packages[@]}" "${web_packages[@]}"

deps="$("$root/tools/web/build-deps")"
prefix="$deps/prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
build="$root/build-web-tests"
mkdir -p "$build"
# pkg-config's answers (the libraries' paths) stay in CMake's cache: asked afresh each
# time, or a build tree made against an older dependency folder goes on linking it.
emcmake cmake -S "$root" -B "$build" -U 'pkgcfg_lib_*' -U '__pkg_config_checked_*' -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DPONDRITH_HARDEN=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
