# quorvan-sim: whole simulations headless on maze files and folders of them, as a table,
# JSON lines or CSV rows, with a summary.
add_executable(quorvan-sim
  ${CMAKE_CURRENT_LIST_DIR}/quorvan_sim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companion_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_spool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_sim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_inputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_summary_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_escape.cpp)
find_package(Threads REQUIRED)
# The model alone (and hosted mice), and the DOS paths that find its data folder: no machine,
# no backend.
target_link_libraries(quorvan-sim PRIVATE quorvan_hosted quorvan_sim quorvan_maze quorvan_pc
  quorvan_base Threads::Threads)
set_target_properties(quorvan-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RUN_DIR})
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS quorvan-sim)
