# The browser build (Emscripten; tools/web/package configures it): the files only the
# browser build compiles, and the assets, in their smaller forms (smaller-assets.cmake),
# preloaded into the page's virtual working folder under their bare names, as the game
# opens them.
#
# Browser-only sources, one a line: the only files under src/ that may include
# Emscripten's headers (tests/layers_test.cpp reads this list).
set(pondrith_browser_only_sources
  src/shell/browser.cpp
  src/shell/browser_iconv.cpp
  src/input/browser_touch.cpp
)
list(TRANSFORM pondrith_browser_only_sources PREPEND ${CMAKE_SOURCE_DIR}/)
target_sources(pondrith2 PRIVATE ${pondrith_browser_only_sources})
include(${CMAKE_CURRENT_LIST_DIR}/smaller-assets.cmake)
add_dependencies(pondrith2 pondrith2-web-assets)
target_link_options(pondrith2 PRIVATE
  "SHELL:--preload-file ${PONDRITH_WEB_ASSETS_DIR}@/"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
set_property(TARGET pondrith2 APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets.made)
