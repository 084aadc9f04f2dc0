# Takes every screen of docs/rooms/ afresh, in a folder of its own, and lays each room view beside
# its close-ups as docs/rooms/pairs.txt lists them (tools/room_pairs), so that the table never
# names a screen the scripts no longer take.
#   -DTENROOMS=<program> -DASSETS=<dir> -DWORK=<dir> -DSOURCE=<repository> -DPYTHON=<python3>
#   -DRSVG=<rsvg-convert>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/docs/rooms)
file(GLOB scripts ${SOURCE}/docs/rooms/shots*.txt)
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME_WE)
  # Each script plays from a new game; its screens land under WORK/docs/rooms/.
  execute_process(COMMAND ${TENROOMS} --headless --fresh --data-dir ${WORK}/data-${name} --lang en
                          --script ${script} --assets ${ASSETS}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${rc})")
  endif()
endforeach()
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/room_pairs ${SOURCE}/docs/rooms/pairs.txt
                        ${WORK}/docs/rooms ${WORK}/pairs ${RSVG}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tools/room_pairs failed (exit ${rc})")
endif()
