# Run with -P: copies the data files and MAZ/ of a native run folder (RUN_DIR) into
# STAGE_DIR, leaving out its programs and screenshots, and writes the program's stand-in.
file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR})
file(GLOB entries RELATIVE ${RUN_DIR} ${RUN_DIR}/*)
foreach(entry ${entries})
  if(entry MATCHES "^(quorvan|quorvan-.*|help|capture)$")
    continue()
  endif()
  file(COPY ${RUN_DIR}/${entry} DESTINATION ${STAGE_DIR})
endforeach()
file(WRITE ${STAGE_DIR}/quorvan "")
