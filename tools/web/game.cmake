# The browser build (Emscripten; tools/web/package configures it): the files only the
# browser build compiles, and the assets preloaded into the page's virtual working
# folder under their bare names, as the game opens them.
#
# Browser-only sources, one a line: the only files under src/ that may include
# Emscripten's headers (tests/layers_test.cpp reads this list).
set(pondrith_browser_only_sources
  src/shell/browser.cpp
)
list(TRANSFORM pondrith_browser_only_sources PREPEND ${CMAKE_SOURCE_DIR}/)
target_sources(pondrith2 PRIVATE ${pondrith_browser_only_sources})
file(GLOB pondrith_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
target_link_options(pondrith2 PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/"
  "SHELL:--exclude-file *.LICENSE"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
set_property(TARGET pondrith2 APPEND PROPERTY LINK_DEPENDS ${pondrith_web_assets})
