# Every refused tap and wrong entry shows where the player looks, mid-motion: plays PLAYS with a
# screenshot a second before each line marked "# refused NAME", three frames (0.3 s, a frame a
# player stepping through them sees) after it and a second after it. The middle one must differ
# from the one before in more than a small share of the stage's pixels (the thing shakes, or
# with motion off stands still in its dimmed "no" look), and the last must equal the first (it
# comes to rest). A line marked "# refused NAME points" leaves a lasting pointer to what the
# gate waits for (the clock plate's bubble): its last screenshot must equal one taken a second
# later still instead. A line marked "# marks NAME" must change the stage for good (a press mark).
#   -DTENROOMS=<program> -DCOMPARE=<png_compare> -DASSETS=<dir> -DWORK=<dir>
#   -DPLAYS=<driver script> -DMOTION=on|off
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(STRINGS ${PLAYS} lines)
set(script "")
set(refused "")
set(marked "")
foreach(line IN LISTS lines)
  if(line MATCHES "# refused ([A-Za-z0-9_]+)( points)?$")
    set(name ${CMAKE_MATCH_1})
    list(APPEND refused ${name})
    set(rest_${name} ${name}_before.png)
    string(APPEND script "wait 1\nscreenshot ${name}_before.png\n${line}\n"
                         "frames 3\nscreenshot ${name}_mid.png\nwait 1\nscreenshot ${name}_after.png\n")
    if(CMAKE_MATCH_2)
      set(rest_${name} ${name}_rest.png)
      string(APPEND script "wait 1\nscreenshot ${name}_rest.png\n")
    endif()
  elseif(line MATCHES "# marks ([A-Za-z0-9_]+)$")
    set(name ${CMAKE_MATCH_1})
    list(APPEND marked ${name})
    string(APPEND script "wait 1\nscreenshot ${name}_before.png\n${line}\n"
                         "wait 1\nscreenshot ${name}_after.png\n")
  else()
    string(APPEND script "${line}\n")
  endif()
endforeach()
if(NOT refused)
  message(FATAL_ERROR "${PLAYS} marks no refused tap (\"# refused NAME\")")
endif()
file(WRITE ${WORK}/plays.txt "${script}")

set(args --headless --fresh --data-dir ${WORK}/data --lang en --script ${WORK}/plays.txt)
if(MOTION STREQUAL "off")
  list(APPEND args --no-motion)
endif()
execute_process(COMMAND ${TENROOMS} ${args} --assets ${ASSETS} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the plays with their screenshots failed (exit ${rc})")
endif()

# The stage: canvas y 150 to 1340, the whole width.
set(stage --region 0 150 1080 1190)
set(failed "")
foreach(name IN LISTS refused)
  execute_process(COMMAND ${COMPARE} ${WORK}/${name}_before.png ${WORK}/${name}_mid.png
                          --min-fraction 0.003 ${stage} RESULT_VARIABLE seen OUTPUT_VARIABLE out)
  execute_process(COMMAND ${COMPARE} ${WORK}/${rest_${name}} ${WORK}/${name}_after.png
                          ${stage} RESULT_VARIABLE rests OUTPUT_VARIABLE out2)
  message(STATUS "${name}: ${out}")
  if(NOT seen EQUAL 0)
    list(APPEND failed "${name} (nothing seen 0.3 s after the tap)")
  endif()
  if(NOT rests EQUAL 0)
    list(APPEND failed "${name} (not at rest a second later)")
  endif()
endforeach()
foreach(name IN LISTS marked)
  execute_process(COMMAND ${COMPARE} ${WORK}/${name}_before.png ${WORK}/${name}_after.png
                          --min-fraction 0.0008 ${stage} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  message(STATUS "${name}: ${out}")
  if(NOT rc EQUAL 0)
    list(APPEND failed "${name} (no mark left by the press)")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "these taps do not answer where the player looks: ${failed}; see "
                      "${WORK}/<name>_before.png, _mid.png and _after.png")
endif()
