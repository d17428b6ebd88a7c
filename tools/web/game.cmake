# The browser build (Emscripten; tools/web/package configures it): the browser's side
# of the frame loop, and the assets, in their smaller forms (smaller-assets.cmake),
# preloaded into the page's virtual working folder under their bare names, as the
# game opens them.
target_sources(pondrith2 PRIVATE ${CMAKE_SOURCE_DIR}/src/shell/browser.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/browser_iconv.cpp
  ${CMAKE_SOURCE_DIR}/src/input/browser_touch.cpp)  # the page's touch controls, into the input seam
include(${CMAKE_CURRENT_LIST_DIR}/smaller-assets.cmake)
add_dependencies(pondrith2 pondrith2-web-assets)
target_link_options(pondrith2 PRIVATE
  "SHELL:--preload-file ${PONDRITH_WEB_ASSETS_DIR}@/"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
set_property(TARGET pondrith2 APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets.made)
