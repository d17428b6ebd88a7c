# The browser build (Emscripten; tools/web/package configures it): the browser's side
# of the frame loop, and the assets preloaded into the page's virtual working folder
# under their bare names, as the game opens them.
target_sources(pondrith2 PRIVATE ${CMAKE_SOURCE_DIR}/src/shell/browser.cpp)
# The page's touch controls, reported into the input seam.
target_sources(pondrith2 PRIVATE ${CMAKE_SOURCE_DIR}/src/input/browser_touch.cpp)
file(GLOB pondrith_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
target_link_options(pondrith2 PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/"
  "SHELL:--exclude-file *.LICENSE"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
set_property(TARGET pondrith2 APPEND PROPERTY LINK_DEPENDS ${pondrith_web_assets})
