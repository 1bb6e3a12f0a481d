# Helpers every folder uses to declare its targets the same way.

set(WORDFRAME_TEST_LABELS engine platform ui level rules storage content views screens media services tools e2e)

# Compiler warnings shared by every target of the project.
function(wordframe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(WORDFRAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds each listed folder that has a CMakeLists.txt, and every folder below it that has one.
function(wordframe_add_subdirectories)
  foreach(root IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${root}")
      continue()
    endif()
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt")
    list(SORT lists)
    foreach(list_file IN LISTS lists)
      get_filename_component(dir "${list_file}" DIRECTORY)
      add_subdirectory("${dir}")
    endforeach()
  endforeach()
endfunction()

# wordframe_add_test(NAME LABEL label SOURCES a.cpp... [LIBS lib...])
# One GoogleTest executable registered with CTest under one label.
function(wordframe_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL IN_LIST WORDFRAME_TEST_LABELS)
    message(FATAL_ERROR "Test ${name}: unknown label '${ARG_LABEL}' (known: ${WORDFRAME_TEST_LABELS})")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wordframe_test_main)
  wordframe_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 600
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  # Tests never open a real window or sound card, however ctest is started.
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_TESTS ${name})
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_TESTS_${ARG_LABEL} ${name})
endfunction()

# wordframe_add_benchmark(NAME SOURCES a.cpp... [LIBS lib...])
# One Google Benchmark program; `./run bench` runs every one of them.
function(wordframe_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} "${CMAKE_SOURCE_DIR}/bench/support/BenchMain.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wordframe_engine benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  wordframe_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_BENCHMARKS ${name})
endfunction()

# Targets that build every test (wordframe_tests), the tests of one label
# (wordframe_tests_<label>) and every benchmark (wordframe_benchmarks).
function(wordframe_finish_aggregates)
  get_property(tests GLOBAL PROPERTY WORDFRAME_TESTS)
  add_custom_target(wordframe_tests)
  if(tests)
    add_dependencies(wordframe_tests ${tests})
  endif()
  foreach(label IN LISTS WORDFRAME_TEST_LABELS)
    get_property(labelled GLOBAL PROPERTY WORDFRAME_TESTS_${label})
    add_custom_target(wordframe_tests_${label})
    if(labelled)
      add_dependencies(wordframe_tests_${label} ${labelled})
    endif()
  endforeach()
  get_property(benchmarks GLOBAL PROPERTY WORDFRAME_BENCHMARKS)
  add_custom_target(wordframe_benchmarks)
  if(benchmarks)
    add_dependencies(wordframe_benchmarks ${benchmarks})
  endif()
endfunction()
