# The solver (tools/solve): a search over everything a player can do, from a new game, shared by
# a process per core. Built with the tests. Its test runs in the release build only (scripts/test
# builds it); `puzzle_chart` writes the chart, the shortest walkthrough and the hint table
# (assets/hints/next.json) into the source tree and draws docs/puzzle-chart.svg with Graphviz.

# What the search found, read without the game: the graph, its analyses and the chart (the
# unit tests use it too).
add_library(tenrooms_solve_graph STATIC tools/solve/Graph.cpp tools/solve/Analysis.cpp
  tools/solve/Chart.cpp tools/solve/Share.cpp tools/solve/HintTable.cpp)
target_include_directories(tenrooms_solve_graph PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(tenrooms_solve_graph PRIVATE ${TENROOMS_WARNINGS})

# What the player sees, from the draw list (the screenshot tests check it against the renderer).
add_library(tenrooms_solve_sight STATIC tools/solve/Sight.cpp)
target_link_libraries(tenrooms_solve_sight PUBLIC tenrooms_engine)
target_compile_options(tenrooms_solve_sight PRIVATE ${TENROOMS_WARNINGS})

# The lock list, read against the game's class tables.
add_library(tenrooms_solve_locks STATIC tools/solve/Locks.cpp)
target_link_libraries(tenrooms_solve_locks PUBLIC tenrooms_game)
target_compile_options(tenrooms_solve_locks PRIVATE ${TENROOMS_WARNINGS})

# The search over the model of the house's progress, read from the class tables and templates.
add_library(tenrooms_solve_model STATIC tools/solve/ModelProof.cpp tools/solve/StageSearch.cpp
  tools/solve/Conformance.cpp)
target_link_libraries(tenrooms_solve_model PUBLIC tenrooms_game tenrooms_solve_graph)
target_compile_options(tenrooms_solve_model PRIVATE ${TENROOMS_WARNINGS})

add_executable(solve tools/solve/Solve.cpp tools/solve/Explorer.cpp tools/solve/Worker.cpp
  tools/solve/HintOut.cpp tools/solve/StateKey.cpp tools/solve/RecordWire.cpp
  tools/solve/CluePlaces.cpp)
target_link_libraries(solve PRIVATE tenrooms_headless tenrooms_solve_graph tenrooms_solve_sight
  tenrooms_solve_locks tenrooms_solve_model)
target_compile_options(solve PRIVATE ${TENROOMS_WARNINGS})
target_compile_definitions(solve PRIVATE
  TENROOMS_SOLVE_LOCKS="${CMAKE_SOURCE_DIR}/tools/solve/locks.txt")
add_dependencies(solve assets)

set(_solve_out ${CMAKE_BINARY_DIR}/solver)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_test(NAME solver
    COMMAND ${CMAKE_COMMAND} -DSOLVE=$<TARGET_FILE:solve> -DTENROOMS=$<TARGET_FILE:tenrooms>
            -DASSETS=${TENROOMS_ASSET_DIR} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=${_solve_out}
            -P ${CMAKE_SOURCE_DIR}/tools/solve/Check.cmake)
  # Generous: on two busy cores the search takes many times its quiet four minutes.
  set_tests_properties(solver PROPERTIES TIMEOUT 3600)
  # Faults planted in a copy of the assets, each found by a small search.
  add_test(NAME solver_mutations
    COMMAND ${CMAKE_COMMAND} -DSOLVE=$<TARGET_FILE:solve> -DASSETS=${TENROOMS_ASSET_DIR}
            -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=${CMAKE_BINARY_DIR}/solver_mutations
            -P ${CMAKE_SOURCE_DIR}/tests/solve/Mutations.cmake)
  set_tests_properties(solver_mutations PROPERTIES TIMEOUT 300)
endif()

find_program(DOT_PROGRAM dot)
add_custom_target(puzzle_chart
  COMMAND solve --clues --known ${CMAKE_SOURCE_DIR}/tools/solve/seen.txt
          ${CMAKE_SOURCE_DIR}/tests/scenarios/whole_game.txt
          ${CMAKE_SOURCE_DIR}/tools/solve/locks.txt ${CMAKE_SOURCE_DIR}/tools/solve/chart.txt
          ${_solve_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${_solve_out}/puzzle-chart.dot ${CMAKE_SOURCE_DIR}/docs/
  COMMAND ${CMAKE_COMMAND} -E copy ${_solve_out}/walkthrough.txt
          ${CMAKE_SOURCE_DIR}/tests/scenarios/shortest_walkthrough.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${_solve_out}/hints/next.json ${CMAKE_SOURCE_DIR}/assets/hints/
  COMMAND ${DOT_PROGRAM} -Tsvg ${CMAKE_SOURCE_DIR}/docs/puzzle-chart.dot
          -o ${CMAKE_SOURCE_DIR}/docs/puzzle-chart.svg
  DEPENDS solve
  COMMENT "Solving the house and drawing docs/puzzle-chart.svg"
  VERBATIM)

if(TARGET tenrooms_desktop_tests)
  target_sources(tenrooms_desktop_tests PRIVATE tests/solve/SightScreenshotTest.cpp)
  target_link_libraries(tenrooms_desktop_tests PRIVATE tenrooms_solve_sight)
endif()

# The graph's unit tests run with the others.
target_sources(tenrooms_tests PRIVATE tests/solve/SolverGraphTest.cpp tests/solve/SolverShareTest.cpp
  tests/solve/SolverLocksTest.cpp tests/solve/SolverHintTableTest.cpp tests/solve/ModelProofTest.cpp)
target_link_libraries(tenrooms_tests PRIVATE tenrooms_solve_graph tenrooms_solve_locks
  tenrooms_solve_model)
