# The Windows build (included from the top CMakeLists.txt when cross-compiling with
# tools/windows/mingw64.cmake; ./package windows drives it).

# Every program of the Windows build: no C++ runtime DLLs beside it (libstdc++,
# libgcc, the POSIX threads library MinGW's libstdc++ uses, and the stack
# protector's libssp are linked in), and SDL's main. SDL's main on Windows is
# WinMain, which sets things up and calls the program's main, renamed SDL_main by
# SDL_main.h; SDL2main supplies it, linked here on purpose.
function(pondrith_windows_program target)
  target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++)
  # libstdc++ named here, before winpthread, so the threads it uses come from the
  # static library too. (Not the whole of winpthread: that brings its own version
  # resource along, which Explorer would show instead of the game's.)
  target_link_libraries(${target} PRIVATE SDL2::SDL2main
    -Wl,-Bstatic ssp stdc++ winpthread -Wl,-Bdynamic)
endfunction()
# (The asset generator and the icon tool run only on the build machine: not built here.)
pondrith_windows_program(pondrith2)

# A windowed program: a double-click opens no console window. Started from a
# console, the game attaches to it itself (src/platform/windows.cpp).
set_target_properties(pondrith2 PROPERTIES WIN32_EXECUTABLE ON)

# The exe's icon and version, shown by Explorer. PONDRITH_WIN_ICON names the .ico
# (./package windows draws it with tools/icon); without one the exe has no icon.
set(PONDRITH_WIN_ICON "" CACHE FILEPATH "The game's icon (.ico) for the Windows exe")
if(PONDRITH_WIN_ICON)
  set(PONDRITH_RC_ICON "1 ICON \"${PONDRITH_WIN_ICON}\"")
else()
  set(PONDRITH_RC_ICON "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/pondrith2.rc.in ${CMAKE_BINARY_DIR}/pondrith2.rc @ONLY)
enable_language(RC)
target_sources(pondrith2 PRIVATE ${CMAKE_BINARY_DIR}/pondrith2.rc)
