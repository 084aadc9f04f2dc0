# Audio through OpenAL (OpenAL Soft on the desktop, Emscripten's on the web).
find_package(PkgConfig REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
add_library(tenrooms_openal STATIC ${CMAKE_SOURCE_DIR}/engine/openal/OpenALAudio.cpp)
target_link_libraries(tenrooms_openal PUBLIC tenrooms_engine PkgConfig::OPENAL)
target_compile_options(tenrooms_openal PRIVATE ${TENROOMS_WARNINGS})

if(TENROOMS_TESTS)
  find_package(GTest REQUIRED)
  add_executable(tenrooms_openal_tests ${CMAKE_SOURCE_DIR}/tests/openal/OpenALAudioTest.cpp)
  target_link_libraries(tenrooms_openal_tests PRIVATE tenrooms_openal tenrooms_test_paths GTest::gtest
                        GTest::gtest_main)
  target_compile_options(tenrooms_openal_tests PRIVATE ${TENROOMS_WARNINGS})
  # OpenAL Soft picks its backend once per process, so each mode is its own run.
  add_test(NAME openal.device COMMAND tenrooms_openal_tests --gtest_filter=OpenALDeviceTest.*)
  set_tests_properties(openal.device PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
  add_test(NAME openal.silent COMMAND tenrooms_openal_tests --gtest_filter=OpenALSilentTest.*)
  set_tests_properties(openal.silent PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=no-such-backend")
endif()
