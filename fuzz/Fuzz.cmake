# One executable per fuzz/<name>Fuzz.cpp, named fuzz-<name>; its seed corpus is
# fuzz/corpus/<name>/. scripts/fuzz runs one target, scripts/test runs them all briefly.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp)
# The figure targets borrow the tests' harness: a game view over a device that draws nothing.
add_library(quadrel_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/fuzz/FuzzWorld.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/FigureHarness.cpp ${CMAKE_SOURCE_DIR}/tests/support/TweenHarness.cpp
)
target_link_libraries(quadrel_fuzz_support PUBLIC quadrel_core)
target_include_directories(quadrel_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_SOURCE_DIR}/tests)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(stem ${src} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" name ${stem})
  string(TOLOWER ${name} name)
  add_executable(fuzz-${name} ${src})
  target_link_libraries(fuzz-${name} PRIVATE quadrel_fuzz_support)
  target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
endforeach()
