# The backends behind pc/, a folder each under pc/host/, and the one place that says which
# of them a program has: quorvan_backends(TARGET NAME...) links each named backend into the
# program and writes the program's table of them (pc::host::program_backends), its default
# first, from which QUORVAN_HOST chooses at power-on.
#
#   headless  pc/host/ itself (quorvan_host): the headless backend beside the parts the
#             others share (the frame tracker, the key feed, the key table, the console page)
#   sdl       pc/host/sdl/ (quorvan_sdl, the one target that links SDL): the window and SDL
#             audio, and keys from the start-up terminal while the window is hidden
#   child     pc/host/child/ (quorvan_child): a program on its parent's screen, both sides
#   web       pc/host/web/: the browser's page (the browser build, cmake/web.cmake)
#
# Every program with a backend has pc/host/ itself.
set(QUORVAN_BACKEND_DIR ${CMAKE_SOURCE_DIR}/pc/host)

function(quorvan_backends target)
  set(declarations "")
  set(entries "")
  # The browser build compiles everything into its one program.
  if(EMSCRIPTEN)
    file(GLOB sources CONFIGURE_DEPENDS ${QUORVAN_BACKEND_DIR}/*.cpp)
    target_sources(${target} PRIVATE ${sources})
  else()
    target_link_libraries(${target} PRIVATE quorvan_host)
  endif()
  foreach(name ${ARGN})
    string(APPEND declarations "std::unique_ptr<Backend> make_${name}_backend();\n")
    string(APPEND entries "        {\"${name}\", make_${name}_backend},\n")
    if(name STREQUAL "headless")
      continue()
    elseif(EMSCRIPTEN)
      file(GLOB sources CONFIGURE_DEPENDS ${QUORVAN_BACKEND_DIR}/${name}/*.cpp)
      target_sources(${target} PRIVATE ${sources})
    else()
      target_link_libraries(${target} PRIVATE quorvan_${name})
    endif()
  endforeach()
  set(table ${CMAKE_BINARY_DIR}/backends/${target}.cpp)
  file(CONFIGURE OUTPUT ${table} CONTENT [=[
// The backends of this program, written by the build (quorvan_backends, cmake/backends.cmake).
#include "pc/host/backend.h"

namespace pc::host {

@declarations@
std::span<const BackendChoice> program_backends() {
    static const BackendChoice backends[] = {
@entries@    };
    return backends;
}

} // namespace pc::host
]=] @ONLY)
  target_sources(${target} PRIVATE ${table})
endfunction()
