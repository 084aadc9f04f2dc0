# Unit tests (one GoogleTest program) and driver scenarios (one ctest each).
find_package(GTest REQUIRED)
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/engine/*.cpp tests/game/*.cpp)
add_executable(tenrooms_tests ${TEST_SOURCES})
target_link_libraries(tenrooms_tests PRIVATE tenrooms_headless GTest::gtest GTest::gtest_main)
target_compile_options(tenrooms_tests PRIVATE ${TENROOMS_WARNINGS})
target_compile_definitions(tenrooms_tests PRIVATE
  TENROOMS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
  TENROOMS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(tenrooms_tests assets)
include(GoogleTest)
gtest_discover_tests(tenrooms_tests DISCOVERY_TIMEOUT 60)

# Each scenario script runs the real program headless; a failing line exits 1.
file(GLOB SCENARIOS CONFIGURE_DEPENDS tests/scenarios/*.txt)
foreach(s IN LISTS SCENARIOS)
  get_filename_component(name ${s} NAME_WE)
  add_test(NAME scenario.${name}
    COMMAND tenrooms --headless --data-dir ${CMAKE_BINARY_DIR}/scenario-data/${name} --fresh
            --assets ${TENROOMS_ASSET_DIR} --script ${s})
endforeach()

add_test(NAME check_assets COMMAND tenrooms --check-assets --assets ${TENROOMS_ASSET_DIR})

# A folder with broken files must fail the check, with messages naming them.
add_test(NAME check_assets_reports_broken_files
  COMMAND tenrooms --check-assets --assets ${CMAKE_SOURCE_DIR}/tests/data/smoke)
set_tests_properties(check_assets_reports_broken_files PROPERTIES
  PASS_REGULAR_EXPRESSION "GameScenes/bad.json: object 'Root/A': duplicate name")

# Authored JSON stays in the one layout tools/format_json writes; the tool has its own tests.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME json_layout
  COMMAND ${Python3_EXECUTABLE} tools/format_json --check assets tests/data
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME format_json COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/format_json_test.py)
