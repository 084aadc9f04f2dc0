# Renders screenshots and compares each with its reference.
#   -DTENROOMS=<program> -DCOMPARE=<png_compare> -DASSETS=<dir> -DWORK=<dir> -DREF=<png>
#   -DNAME=<name> and either -DSCENE=<first scene> (the first frame of that scene) or
#   -DSCRIPT=<driver script>, which writes "${NAME}.png" or "${NAME}_<what>.png" files (one or
#   more) in the working directory; each is compared with the file of its name beside REF.
# With TENROOMS_UPDATE_SCREENSHOTS=1 in the environment the references are replaced instead.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(SCENE)
  set(args --screenshot ${WORK}/${NAME}.png --data-dir ${WORK}/data --lang en)
  if(NOT SCENE STREQUAL "TitleScene")
    list(APPEND args --scene ${SCENE})
  endif()
else()
  set(args --headless --fresh --data-dir ${WORK}/data --lang en --script ${SCRIPT})
endif()
execute_process(COMMAND ${TENROOMS} ${args} --assets ${ASSETS} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
file(GLOB outs ${WORK}/${NAME}.png ${WORK}/${NAME}_*.png)
if(NOT rc EQUAL 0 OR NOT outs)
  message(FATAL_ERROR "tenrooms did not render ${WORK}/${NAME}.png (exit ${rc})")
endif()
get_filename_component(refs ${REF} DIRECTORY)
foreach(out IN LISTS outs)
  get_filename_component(file ${out} NAME)
  set(ref ${refs}/${file})
  if("$ENV{TENROOMS_UPDATE_SCREENSHOTS}" STREQUAL "1")
    file(COPY_FILE ${out} ${ref})
    message(STATUS "updated ${ref}")
    continue()
  endif()
  if(NOT EXISTS ${ref})
    message(FATAL_ERROR "no reference ${ref}: check ${out} by eye, then rerun with "
                        "TENROOMS_UPDATE_SCREENSHOTS=1 to keep it")
  endif()
  execute_process(COMMAND ${COMPARE} ${ref} ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${file}: the screenshot differs from ${ref}; see ${out}")
  endif()
endforeach()
