# The browser build (Emscripten; tools/web/package configures it): the page's link
# options, and the assets, in their smaller forms (smaller-assets.cmake), preloaded into
# the page's virtual working folder under their bare names, as the game opens them. The
# browser's own sources are src/browser/, which the top CMakeLists.txt picks.
include(${CMAKE_CURRENT_LIST_DIR}/smaller-assets.cmake)
add_dependencies(pondrith2 pondrith2-web-assets)
target_link_options(pondrith2 PRIVATE
  "SHELL:--preload-file ${PONDRITH_WEB_ASSETS_DIR}@/"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
set_property(TARGET pondrith2 APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets.made)
