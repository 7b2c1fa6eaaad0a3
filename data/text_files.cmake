# The melodies and help texts written by hand in data/, copied into the run folder.
file(GLOB data_text_files CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/*.MUS ${CMAKE_CURRENT_LIST_DIR}/*.HLP)
set(copied_text_files "")
foreach(source ${data_text_files})
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${RUN_DIR}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND copied_text_files ${RUN_DIR}/${name})
endforeach()
add_custom_target(text_files DEPENDS ${copied_text_files})
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS text_files)
