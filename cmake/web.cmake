# The browser build: the program compiled to WebAssembly on the web backend, with the page
# around it, into www/ of the build folder. Its data files are the ones a native build makes
# (its tools run natively), taken from that build's run folder and preloaded.
#
#   emcmake cmake -S . -B build-web/wasm -DQUORVAN_NATIVE_BUILD=<native build folder>
set(QUORVAN_NATIVE_BUILD "" CACHE PATH "The native build whose run folder and generated sources the browser build takes")
get_filename_component(native_build "${QUORVAN_NATIVE_BUILD}" ABSOLUTE)
set(native_font ${native_build}/generated/cp437_font.cpp)
if(NOT EXISTS ${native_build}/run/NEWMAZE.DAT OR NOT EXISTS ${native_font})
  message(FATAL_ERROR "QUORVAN_NATIVE_BUILD must name a native build with its run folder made "
    "(scripts/web.sh does that)")
endif()

# This emscripten's JavaScript optimizer runs on node and needs acorn in node's module
# path: Debian's node-acorn keeps it in the nodejs module folder.
find_path(ACORN_MODULE_DIR acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_CMAKE_FIND_ROOT_PATH
  DOC "The node module folder holding acorn (Debian package node-acorn)")
if(NOT ACORN_MODULE_DIR)
  message(FATAL_ERROR "acorn not found: install node-acorn (scripts/web.sh does)")
endif()

set(WWW_DIR ${CMAKE_BINARY_DIR}/www)
set(WEB_STAGE_DIR ${CMAKE_BINARY_DIR}/stage)
file(MAKE_DIRECTORY ${WWW_DIR})

# The system and the machine; its backends (below) are those a browser can have: web, and
# headless for the runs under node. Not the window, child processes or zlib.
file(GLOB web_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/base/*.cpp ${CMAKE_SOURCE_DIR}/pc/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/maze/*.cpp ${CMAKE_SOURCE_DIR}/sim/*.cpp ${CMAKE_SOURCE_DIR}/screens/*.cpp
  ${CMAKE_SOURCE_DIR}/media/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/web/*.cpp)
# Nor the run of a hosted mouse program, which is a child process (quorvan-show's), nor the
# companions' helpers (terminal, cores, open files, folder listing and writes).
list(FILTER web_sources EXCLUDE REGEX
  ".*/(base/(child_pipes|child_keeper|exec_program|terminal|cpu_cores|open_files|folder_listing|folder_writer)|screens/hosted_show|pc/png_zlib)\.cpp$")

# The run folder as the program finds it: the native run folder's data files and MAZ/,
# without its programs; "quorvan" stands for the program itself (the start-up check
# looks for it).
add_custom_command(
  OUTPUT ${WEB_STAGE_DIR}.stamp
  COMMAND ${CMAKE_COMMAND} -DRUN_DIR=${native_build}/run -DSTAGE_DIR=${WEB_STAGE_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/web_stage.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_STAGE_DIR}.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web_stage.cmake ${native_build}/run/NEWMAZE.DAT
  COMMENT "Staging the run folder for the browser"
  VERBATIM)
add_custom_target(web_stage DEPENDS ${WEB_STAGE_DIR}.stamp)

add_executable(quorvan ${web_sources} ${native_font})
quorvan_backends(quorvan web headless)
add_dependencies(quorvan web_stage)
set_property(TARGET quorvan PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=${ACORN_MODULE_DIR}")
target_include_directories(quorvan PRIVATE ${CMAKE_SOURCE_DIR})
# Standard headers this emscripten's library lacks (web/compat/).
target_include_directories(quorvan SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
# That library's coroutines are the only ones this compiler has; it calls them deprecated.
target_compile_options(quorvan PRIVATE -Wno-deprecated-experimental-coroutine)
set(web_library ${CMAKE_SOURCE_DIR}/pc/host/web/web_library.js)
set(web_pre_js ${CMAKE_SOURCE_DIR}/web/quorvan_page.js ${CMAKE_SOURCE_DIR}/web/page_screen.js
  ${CMAKE_SOURCE_DIR}/web/page_audio.js ${CMAKE_SOURCE_DIR}/web/page_storage.js
  ${CMAKE_SOURCE_DIR}/web/page_mazes.js)
set(web_pre_js_options "")
foreach(file ${web_pre_js})
  list(APPEND web_pre_js_options "SHELL:--pre-js ${file}") # SHELL: keeps the repeats
endforeach()
set(web_extern_pre_js ${CMAKE_SOURCE_DIR}/web/quorvan_locate.js)
set_target_properties(quorvan PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${WWW_DIR}
  LINK_DEPENDS "${web_library};${web_pre_js};${web_extern_pre_js};${WEB_STAGE_DIR}.stamp")
target_link_options(quorvan PRIVATE
  # Every wait of the machine yields to the browser. The waits are reached by direct calls
  # only, so indirect calls need no instrumenting (tests/web checks that none leads to one).
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
  "-sASYNCIFY_IMPORTS=['quorvan_web_wait','quorvan_web_open_storage']"
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web,node
  -lnodefs.js
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','NODEFS','ENV','UTF8ToString','stringToUTF8']"
  --js-library ${web_library} ${web_pre_js_options} --extern-pre-js ${web_extern_pre_js}
  --preload-file ${WEB_STAGE_DIR}@/quorvan)

# The page.
add_custom_command(TARGET quorvan POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${WWW_DIR}/index.html
  VERBATIM)

# A program whose wait is reached through a virtual call: the direct-wait check must
# refuse it (tests/web/node_stage.js).
add_executable(wait_through_pointer ${CMAKE_SOURCE_DIR}/tests/web/fixtures/wait_through_pointer.cpp)
set_target_properties(wait_through_pointer PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fixtures
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/fixtures/wait_library.js)
set_property(TARGET wait_through_pointer PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=${ACORN_MODULE_DIR}")
target_link_options(wait_through_pointer PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
  "-sASYNCIFY_IMPORTS=['quorvan_web_wait']"
  --js-library ${CMAKE_SOURCE_DIR}/tests/web/fixtures/wait_library.js)

# The tests: the build under node against the native program, and the page in Chromium
# (puppeteer-core from tests/web/package.json, installed by scripts/web_test.sh).
enable_testing()
find_program(NODE_EXECUTABLE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(CHROMIUM_EXECUTABLE chromium NO_CMAKE_FIND_ROOT_PATH)
set(web_test_environment
  "QUORVAN_WWW=${WWW_DIR}"
  "QUORVAN_NATIVE_RUN=${native_build}/run"
  "QUORVAN_WAIT_FIXTURE=${CMAKE_BINARY_DIR}/fixtures/wait_through_pointer.js"
  "CHROMIUM=${CHROMIUM_EXECUTABLE}")
add_test(NAME web.node COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tests/web/node_stage.js)
add_test(NAME web.browser COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tests/web/browser_stage.js)
add_test(NAME web.storage COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tests/web/page_storage_stage.js)
add_test(NAME web.screen COMMAND ${NODE_EXECUTABLE} --test ${CMAKE_SOURCE_DIR}/tests/web/page_screen_stage.js)
set_tests_properties(web.node web.browser web.storage web.screen PROPERTIES
  ENVIRONMENT "${web_test_environment}")
set_tests_properties(web.browser web.storage web.screen PROPERTIES TIMEOUT 900)
