# The maze templates NEWMAZE.DAT and GENMAZE.DAT and the sample mazes in MAZ/, written by
# make_mazes straight into the run folder: four drawn in make_mazes itself, the others
# text mazes in data/mazes/.
add_executable(make_mazes ${CMAKE_CURRENT_LIST_DIR}/make_mazes.cpp)

file(GLOB sample_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/mazes/*.txt)
set(maze_files ${RUN_DIR}/NEWMAZE.DAT ${RUN_DIR}/GENMAZE.DAT)
foreach(name CLASSIC LOOPS STAIRS SPIRAL)
  list(APPEND maze_files ${RUN_DIR}/MAZ/${name}.MAZ)
endforeach()
foreach(text ${sample_texts})
  get_filename_component(name ${text} NAME_WE)
  list(APPEND maze_files ${RUN_DIR}/MAZ/${name}.MAZ)
endforeach()

add_custom_command(
  OUTPUT ${maze_files}
  COMMAND make_mazes ${RUN_DIR} ${sample_texts}
  DEPENDS make_mazes ${sample_texts}
  COMMENT "Writing the maze templates and sample mazes"
  VERBATIM)
add_custom_target(maze_files DEPENDS ${maze_files})
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS maze_files)
