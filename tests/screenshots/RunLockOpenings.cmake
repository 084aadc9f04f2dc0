cmake_policy(SET CMP0057 NEW)
# Every lock of the house, seen as the player sees it open: plays the walkthrough with a
# screenshot just before and just after each line marked "# opens FLAG" (the press that opens
# the lock whose progress flag is FLAG), and fails unless the two differ in more than a small
# share of the stage's pixels, where the close-up is. LOCKS is the solver's list of locks, so a
# lock added there without a marked opening fails here.
#   -DTENROOMS=<program> -DCOMPARE=<png_compare> -DASSETS=<dir> -DWORK=<dir>
#   -DWALKTHROUGH=<driver script> -DLOCKS=<lock list> -DMOTION=on|off
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The solver's list has a row per lock (the flag its opening sets comes from the class table),
# so the walkthrough must mark as many openings as the list has rows.
file(STRINGS ${LOCKS} rows)
set(locks 0)
foreach(row IN LISTS rows)
  if(row MATCHES "^[A-Za-z0-9_]+ :")
    math(EXPR locks "${locks} + 1")
  endif()
endforeach()
if(locks EQUAL 0)
  message(FATAL_ERROR "${LOCKS} names no lock")
endif()

# A second of the simulated clock either side lets the taps' own answer (a pressed button, its
# ripple) fade, so what differs is what the opening changed. The short beat after which a
# close-up closes by itself lies inside that second.
file(STRINGS ${WALKTHROUGH} lines)
set(script "")
set(marked "")
foreach(line IN LISTS lines)
  if(line MATCHES "^press .*# opens ([A-Za-z0-9_]+)")
    set(flag ${CMAKE_MATCH_1})
    list(APPEND marked ${flag})
    string(APPEND script "wait 1\nscreenshot ${flag}_before.png\n${line}\n"
                         "expect flags.${flag} true\nwait 1\nscreenshot ${flag}_after.png\n")
  else()
    string(APPEND script "${line}\n")
  endif()
endforeach()
list(REMOVE_DUPLICATES marked)
list(LENGTH marked opened)
if(NOT opened EQUAL locks)
  message(FATAL_ERROR "${WALKTHROUGH} marks ${opened} different openings (\"# opens FLAG\"), "
                      "${LOCKS} has ${locks} locks: mark the opening press of each")
endif()
set(flags ${marked})
file(WRITE ${WORK}/openings.txt "${script}")

set(args --headless --fresh --data-dir ${WORK}/data --lang en --script ${WORK}/openings.txt)
if(MOTION STREQUAL "off")
  list(APPEND args --no-motion)
endif()
execute_process(COMMAND ${TENROOMS} ${args} --assets ${ASSETS} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the walkthrough with its screenshots failed (exit ${rc})")
endif()

# The stage: canvas y 150 to 1340, the whole width.
set(failed "")
foreach(flag IN LISTS flags)
  execute_process(COMMAND ${COMPARE} ${WORK}/${flag}_before.png ${WORK}/${flag}_after.png
                          --min-fraction 0.02 --region 0 150 1080 1190
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  message(STATUS "${flag}: ${out}")
  if(NOT rc EQUAL 0)
    list(APPEND failed ${flag})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "these locks open with no visible change where the player looks: ${failed}; "
                      "see ${WORK}/<flag>_before.png and _after.png")
endif()
