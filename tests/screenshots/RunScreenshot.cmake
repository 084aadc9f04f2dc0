# Renders one screenshot and compares it with its reference.
#   -DTENROOMS=<program> -DCOMPARE=<png_compare> -DASSETS=<dir> -DWORK=<dir> -DREF=<png>
#   -DNAME=<name> and either -DSCENE=<first scene> (the first frame of that scene) or
#   -DSCRIPT=<driver script> (which writes "${NAME}.png" in the working directory).
# With TENROOMS_UPDATE_SCREENSHOTS=1 in the environment the reference is replaced instead.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(out ${WORK}/${NAME}.png)
if(SCENE)
  set(args --screenshot ${out} --data-dir ${WORK}/data --lang en)
  if(NOT SCENE STREQUAL "TitleScene")
    list(APPEND args --scene ${SCENE})
  endif()
else()
  set(args --headless --fresh --data-dir ${WORK}/data --lang en --script ${SCRIPT})
endif()
execute_process(COMMAND ${TENROOMS} ${args} --assets ${ASSETS} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${out})
  message(FATAL_ERROR "tenrooms did not render ${out} (exit ${rc})")
endif()
if("$ENV{TENROOMS_UPDATE_SCREENSHOTS}" STREQUAL "1")
  file(COPY_FILE ${out} ${REF})
  message(STATUS "updated ${REF}")
  return()
endif()
if(NOT EXISTS ${REF})
  message(FATAL_ERROR "no reference ${REF}: check ${out} by eye, then rerun with "
                      "TENROOMS_UPDATE_SCREENSHOTS=1 to keep it")
endif()
execute_process(COMMAND ${COMPARE} ${REF} ${out} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: the screenshot differs from ${REF}; see ${out}")
endif()
