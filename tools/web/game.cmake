# The browser build (Emscripten; tools/web/package configures it): the page's link
# options, and the assets, in their smaller forms (smaller-assets.cmake), preloaded into
# the page's virtual working folder under their bare names, as the game opens them. The
# browser's own sources are src/browser/, which the top CMakeLists.txt picks.
include(${CMAKE_CURRENT_LIST_DIR}/smaller-assets.cmake)
# A program the page runs as it runs the game: the game itself, and the test program
# whose frame the page must show as the desktop draws it (tests/web/frame-test).
function(pondrith_page_program target)
  add_dependencies(${target} pondrith2-web-assets)
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${PONDRITH_WEB_ASSETS_DIR}@/"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets.made)
endfunction()
pondrith_page_program(pondrith2)
