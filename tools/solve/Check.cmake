# The solver's test: the proof over the model of the house must hold, the search with clues must
# prove its four results, the first states of a guessing player's search must show nothing new
# going wrong, the shortest walkthrough must play, and the walkthrough, puzzle chart and hint table
# kept in the source tree must be the ones the search with clues writes now.
# cmake -DSOLVE=... -DTENROOMS=... -DASSETS=... -DSOURCE=... -DOUT=... -P Check.cmake
set(walk ${SOURCE}/tests/scenarios/whole_game.txt)
# The proof over the model of the house's progress: every stage a player can reach, guessing
# included.
execute_process(COMMAND ${SOLVE} --assets ${ASSETS} ${OUT}/model-proof RESULT_VARIABLE proved)
if(NOT proved EQUAL 0)
  message(FATAL_ERROR "the model of the house has a fault (its scripts are in ${OUT}/model-proof)")
endif()
# The search of the real game with clues proves the same of a player who reads the clues, and
# checks what that player sees; what the player sees going wrong fails it unless listed as known.
execute_process(
  COMMAND ${SOLVE} --clues --known ${SOURCE}/tools/solve/seen.txt
          ${walk} ${SOURCE}/tools/solve/locks.txt ${SOURCE}/tools/solve/chart.txt ${OUT}
  RESULT_VARIABLE solved)
if(NOT solved EQUAL 0)
  message(FATAL_ERROR "the solver found a fault (its scripts are in ${OUT})")
endif()
# The search of a player who guesses, as far as its first states: no proof, but what that player
# sees going wrong there fails it too.
execute_process(
  COMMAND ${SOLVE} --sample --limit 100000 --known ${SOURCE}/tools/solve/seen.txt
          ${walk} ${SOURCE}/tools/solve/locks.txt ${SOURCE}/tools/solve/chart.txt ${OUT}/guessing
  RESULT_VARIABLE sampled)
if(NOT sampled EQUAL 0)
  message(FATAL_ERROR "the player who guesses sees something go wrong (${OUT}/guessing)")
endif()
execute_process(
  COMMAND ${TENROOMS} --headless --fresh --data-dir ${OUT}/data --assets ${ASSETS}
          --script ${OUT}/walkthrough.txt
  RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the shortest walkthrough ${OUT}/walkthrough.txt does not play")
endif()
foreach(pair "walkthrough.txt;tests/scenarios/shortest_walkthrough.txt"
             "puzzle-chart.dot;docs/puzzle-chart.dot" "hints/next.json;assets/hints/next.json")
  list(GET pair 0 written)
  list(GET pair 1 kept)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${written} ${SOURCE}/${kept}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${kept} is not what the solver writes now (${OUT}/${written}); "
                        "`cmake --build build/solver --target puzzle_chart` brings it up to date")
  endif()
endforeach()
