# The browser version's smaller assets (tools/web/smaller-assets), made from assets/
# into the build tree: preloaded by the browser build, checked against the committed
# ones by the unit tests. Gives the target pondrith2-web-assets and the folder
# PONDRITH_WEB_ASSETS_DIR.
set(PONDRITH_WEB_ASSETS_DIR ${CMAKE_BINARY_DIR}/web-assets)
if(NOT TARGET pondrith2-web-assets)
  file(GLOB pondrith_committed_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-assets.made
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PONDRITH_WEB_ASSETS_DIR}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/web/smaller-assets ${CMAKE_SOURCE_DIR}/assets ${PONDRITH_WEB_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-assets.made
    DEPENDS ${pondrith_committed_assets} ${CMAKE_SOURCE_DIR}/tools/web/smaller-assets
    COMMENT "Making the browser's smaller assets"
    VERBATIM)
  add_custom_target(pondrith2-web-assets DEPENDS ${CMAKE_BINARY_DIR}/web-assets.made)
endif()
