# The Windows build (included from the top CMakeLists.txt when cross-compiling with
# tools/windows/mingw64.cmake; ./package windows drives it).

# No C++ runtime DLLs beside the game: libstdc++, libgcc and the POSIX threads
# library that MinGW's libstdc++ uses go into every program.
add_link_options(-static-libgcc -static-libstdc++
  -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic)

# SDL's main on Windows is WinMain (or wmain), which sets things up and calls the
# program's main, renamed SDL_main by SDL_main.h; SDL2main supplies it. Linked on
# purpose for every program with a main of its own that includes SDL.
foreach(program pondrith2 pondrith2-assetgen)
  target_link_libraries(${program} PRIVATE SDL2::SDL2main)
endforeach()
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/icon ${CMAKE_BINARY_DIR}/tools/icon)
target_link_libraries(pondrith2-icon PRIVATE SDL2::SDL2main)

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
