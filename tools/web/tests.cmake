# The unit tests built with Emscripten and run under Node (tools/web/unit-tests): one
# runner, as on Linux and Windows, reaching the real folders through Node (NODERAWFS),
# so the tests open the assets and the sources where they lie.

# GoogleTest compiled with emcc from Debian's own sources (package googletest), without
# threads, as the rest of the WebAssembly build.
set(pondrith_gtest_src /usr/src/googletest/googletest)
add_library(pondrith_web_gtest STATIC ${pondrith_gtest_src}/src/gtest-all.cc)
target_include_directories(pondrith_web_gtest SYSTEM PUBLIC ${pondrith_gtest_src}/include)
target_include_directories(pondrith_web_gtest PRIVATE ${pondrith_gtest_src})
target_compile_definitions(pondrith_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
add_library(GTest::gtest ALIAS pondrith_web_gtest)

# A test program for Node: the real file system, the environment and arguments it is
# started with, its exit status from main, and Node's stand-ins for a sound card.
function(pondrith_node_program target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tools/web/node-runner.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/node-runner.js)
endfunction()
