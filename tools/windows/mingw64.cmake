# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC, POSIX threads).
# The Windows builds of SDL2 and its companions are looked for in the folder named by
# PONDRITH_WIN_DEPS (tools/windows/build-deps makes it), given with -D or, at the first
# configure, in the environment; kept in the cache, so a later re-configure (from
# `cmake --build`) still finds them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT PONDRITH_WIN_DEPS)
  set(PONDRITH_WIN_DEPS "$ENV{PONDRITH_WIN_DEPS}")
endif()
set(PONDRITH_WIN_DEPS "${PONDRITH_WIN_DEPS}" CACHE PATH "Windows builds of SDL2 and its companions")
# The compiler checks' own small projects read this file too, and need it as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PONDRITH_WIN_DEPS)

# No time stamp in the exe and DLLs: the same sources link to the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
# A DLL carries the few libgcc helpers it calls (HarfBuzz's popcount in SDL2_ttf.dll)
# instead of needing libgcc_s_seh-1.dll beside it.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp -static-libgcc")
set(CMAKE_MODULE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${PONDRITH_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the Windows libraries: without this it quietly answers
# with the host's Linux .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${PONDRITH_WIN_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
