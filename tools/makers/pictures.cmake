# The picture files (cells, wall segments, cross-hair, route lines, mouse, title),
# drawn by make_pictures straight into the run folder.
file(GLOB make_pictures_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_pictures*.cpp)
add_executable(make_pictures ${make_pictures_sources})
# The pitch of the maze drawing is the screens' (sim/pace.h).
target_include_directories(make_pictures PRIVATE ${CMAKE_SOURCE_DIR})

set(picture_files "")
foreach(walls RANGE 15)
  list(APPEND picture_files ${RUN_DIR}/grid${walls}.grd)
endforeach()
foreach(degrees RANGE 0 330 30)
  list(APPEND picture_files ${RUN_DIR}/mouse${degrees}.pic)
endforeach()
foreach(degrees 45 135 225 315)
  list(APPEND picture_files ${RUN_DIR}/mouse${degrees}.pic)
endforeach()
foreach(name hwall vwall cursor hline vline head name1 name2 word)
  list(APPEND picture_files ${RUN_DIR}/${name}.pic)
endforeach()

add_custom_command(
  OUTPUT ${picture_files}
  COMMAND make_pictures ${RUN_DIR}
  DEPENDS make_pictures
  COMMENT "Drawing the picture files"
  VERBATIM)
add_custom_target(picture_files DEPENDS ${picture_files})
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS picture_files)
