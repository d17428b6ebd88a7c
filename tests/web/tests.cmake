# The unit tests built with Emscripten and run under Node (tests/web/unit-tests): one
# runner, as on Linux and Windows. The files the tests read (the assets, and the
# sources the layers test reads) are built into it at the paths
# they have here, in Emscripten's own file system: Node's real one (NODERAWFS) cannot
# take GoogleTest's capture of standard output, which moves descriptor 1.

# GoogleTest compiled with emcc from Debian's own sources (package googletest), without
# threads, as the rest of the WebAssembly build.
set(pondrith_gtest_src /usr/src/googletest/googletest)
add_library(pondrith_web_gtest STATIC ${pondrith_gtest_src}/src/gtest-all.cc)
target_include_directories(pondrith_web_gtest SYSTEM PUBLIC ${pondrith_gtest_src}/include)
target_include_directories(pondrith_web_gtest PRIVATE ${pondrith_gtest_src})
target_compile_definitions(pondrith_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
add_library(GTest::gtest ALIAS pondrith_web_gtest)

# A test program for Node: those files, the environment and arguments it is started
# with, its exit status from main, and Node's stand-ins for a sound card.
function(pondrith_node_program target)
  foreach(files assets src)
    target_link_options(${target} PRIVATE
      "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/${files}@${CMAKE_SOURCE_DIR}/${files}")
  endforeach()
  file(GLOB_RECURSE embedded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/src/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${embedded})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    -sWASM_ASYNC_COMPILATION=0  # Node has fetch, which Emscripten 3.1.6 would try on a path
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/node-runner.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/node-runner.js)
endfunction()
