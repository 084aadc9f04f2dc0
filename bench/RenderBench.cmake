# Renderer figures: start to the title's first frame, one frame of the game scene. Needs the
# desktop build (offscreen EGL context); bench/idle_cpu.sh measures the window's idle CPU.
if(TARGET tenrooms_desktop)
  add_executable(tenrooms_render_bench ${CMAKE_SOURCE_DIR}/bench/RenderBench.cpp)
  target_link_libraries(tenrooms_render_bench PRIVATE tenrooms_desktop benchmark::benchmark_main)
  target_compile_options(tenrooms_render_bench PRIVATE ${TENROOMS_WARNINGS})
  target_compile_definitions(tenrooms_render_bench PRIVATE
    TENROOMS_BENCH_ASSETS="${TENROOMS_ASSET_DIR}")
  add_dependencies(tenrooms_render_bench assets)
endif()

# Desktop memory after touring every room (a real window; bench/memory.sh gives it a screen).
if(TARGET tenrooms_desktop)
  add_executable(tenrooms_memory_bench ${CMAKE_SOURCE_DIR}/bench/MemoryBench.cpp)
  target_link_libraries(tenrooms_memory_bench PRIVATE tenrooms_desktop)
  target_compile_options(tenrooms_memory_bench PRIVATE ${TENROOMS_WARNINGS})
  target_compile_definitions(tenrooms_memory_bench PRIVATE
    TENROOMS_BENCH_ASSETS="${TENROOMS_ASSET_DIR}")
  add_dependencies(tenrooms_memory_bench assets)
endif()
