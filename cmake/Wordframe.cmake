# Helpers every folder uses to declare its targets the same way.

set(WORDFRAME_TEST_LABELS build engine platform ui level rules storage content views screens media services tools e2e fuzz)

# The precompiled header of the engine's and the game's libraries.
set(WORDFRAME_PRECOMPILED_HEADERS
  <functional> <memory> <string> <string_view> <vector> <spdlog/spdlog.h> <nlohmann/json.hpp>)

# Libraries that one folder keeps to itself: "folder=regular expression of their headers".
set(WORDFRAME_PRIVATE_HEADERS
  "engine/sdl=^(SDL2/)?SDL[A-Za-z0-9_]*[.]h$"
  "engine/platform=^(curl/|sqlite3[.]h$|unicode/)")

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

# wordframe_check_layer(target FOLDER folder [MAY_INCLUDE lower...] [EXCLUDE file...]
#                       [FLOORS "sub: other..."...] [FLOOR_EXCEPTIONS "path: header"...])
# Checks while `target` builds that the headers and sources of FOLDER (but the EXCLUDE files)
# include no project header outside FOLDER and the folders of the MAY_INCLUDE targets (and the
# folders those may include), and no private library of another folder; and compiles each header
# of FOLDER on its own, without the precompiled header, so that a missing include shows.
# Each FLOORS entry names a subfolder of FOLDER and the other subfolders its files may include;
# a FLOOR_EXCEPTIONS entry lets the files at a path (a file or a subfolder) include one header
# more.
function(wordframe_check_layer target)
  cmake_parse_arguments(ARG "" "FOLDER" "MAY_INCLUDE;EXCLUDE;FLOORS;FLOOR_EXCEPTIONS" ${ARGN})
  set(folders "${ARG_FOLDER}")
  foreach(lower IN LISTS ARG_MAY_INCLUDE)
    get_target_property(lower_folders ${lower} WORDFRAME_FOLDERS)
    list(APPEND folders ${lower_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_target_properties(${target} PROPERTIES WORDFRAME_FOLDERS "${folders}")

  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
    "${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/*.h" "${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  list(TRANSFORM ARG_EXCLUDE PREPEND "${ARG_FOLDER}/")
  list(REMOVE_ITEM files ${ARG_EXCLUDE})
  list(SORT files)
  set(config "${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.cmake")
  file(CONFIGURE OUTPUT "${config}" CONTENT [[
set(ROOT "@CMAKE_SOURCE_DIR@")
set(FOLDER "@ARG_FOLDER@")
set(MAY_INCLUDE "@folders@")
set(PRIVATE_HEADERS "@WORDFRAME_PRIVATE_HEADERS@")
set(FILES "@files@")
set(FLOORS "@ARG_FLOORS@")
set(FLOOR_EXCEPTIONS "@ARG_FLOOR_EXCEPTIONS@")
set(STAMP "@CMAKE_CURRENT_BINARY_DIR@/@target@_includes.stamp")
]] @ONLY)
  set(script "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake")
  list(TRANSFORM files PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE paths)
  add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp"
    COMMAND "${CMAKE_COMMAND}" "-DCONFIG=${config}" -P "${script}"
    DEPENDS ${paths} "${config}" "${script}"
    COMMENT "Checking the includes of ${ARG_FOLDER}")
  add_custom_target(${target}_includes DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp")
  add_dependencies(${target} ${target}_includes)

  # Each header is included twice, which also shows a missing #pragma once. Android-only headers
  # need the Android build's own headers. A cross build leaves the check to the host's build: what
  # a header includes does not depend on the processor.
  set(units "")
  foreach(header IN LISTS files)
    if(header MATCHES "\\.h$" AND NOT header MATCHES "/android/")
      set(unit "${CMAKE_CURRENT_BINARY_DIR}/headers/${header}.cpp")
      file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
      list(APPEND units "${unit}")
    endif()
  endforeach()
  if(units AND NOT CMAKE_CROSSCOMPILING)
    add_library(${target}_headers OBJECT ${units})
    target_link_libraries(${target}_headers PRIVATE ${target})
    # Only the compiling matters: no sanitizers, no debug information.
    target_compile_options(${target}_headers PRIVATE -fno-sanitize=all -g0)
    wordframe_warnings(${target}_headers)
    set_property(GLOBAL APPEND PROPERTY WORDFRAME_CHECKS ${target}_headers)
  endif()
endfunction()

# wordframe_add_test(NAME [THREADS] LABEL label SOURCES a.cpp... [LIBS lib...] [ARGS arg...])
# One GoogleTest executable registered with CTest under one label, run with ARGS; THREADS adds the
# label `threads` to a test whose code runs on more than one thread (the tsan preset runs those). A
# test that links wordframe_engine_sdl starts with SDL's back-ends installed (audio, locales, folders,
# image decoding); any other with the platform's own answers, as on a platform without those services.
function(wordframe_add_test name)
  cmake_parse_arguments(ARG "THREADS" "LABEL" "SOURCES;LIBS;ARGS" ${ARGN})
  if(NOT ARG_LABEL IN_LIST WORDFRAME_TEST_LABELS)
    message(FATAL_ERROR "Test ${name}: unknown label '${ARG_LABEL}' (known: ${WORDFRAME_TEST_LABELS})")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set(main wordframe_test_main)
  if(wordframe_engine_sdl IN_LIST ARG_LIBS)
    set(main wordframe_sdl_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main})
  wordframe_warnings(${name})
  wordframe_add_test_entry(${name} EXECUTABLE ${name} LABEL ${ARG_LABEL} ARGS ${ARG_ARGS})
  if(ARG_THREADS)
    set_property(TEST ${name} APPEND PROPERTY LABELS threads)
    set_property(GLOBAL APPEND PROPERTY WORDFRAME_TESTS_threads ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_TESTS ${name})
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_TESTS_${ARG_LABEL} ${name})
endfunction()

# wordframe_add_test_entry(NAME EXECUTABLE test LABEL label [ARGS arg...])
# One CTest entry running the test executable `test` of wordframe_add_test with ARGS: a share of its
# cases (a --gtest_filter) that CTest runs beside the others. An entry whose filter selects no case
# fails.
function(wordframe_add_test_entry name)
  cmake_parse_arguments(ARG "" "EXECUTABLE;LABEL" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND ${ARG_EXECUTABLE} ${ARG_ARGS})
  # Under an emulator (the arm64 build under qemu) a test runs several times slower.
  set(timeout 600)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(timeout 1800)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${timeout}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
  # Tests never open a real window or sound card, however ctest is started.
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
endfunction()

# wordframe_add_benchmark(NAME SOURCES a.cpp... [LIBS lib...])
# One Google Benchmark program; `./run bench` runs every one of them.
function(wordframe_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} "${CMAKE_SOURCE_DIR}/bench/support/BenchMain.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wordframe_engine wordframe_engine_sdl benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  wordframe_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_BENCHMARKS ${name})
endfunction()

# wordframe_add_floor(NAME SOURCES a.cpp... [LIBS lib...])
# A floor: a Google Benchmark program of bench/floor that does a project benchmark's work with the bare
# libraries alone, never the engine; `./run bench` runs it beside that benchmark.
function(wordframe_add_floor name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench/floor")
  wordframe_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY WORDFRAME_BENCHMARKS ${name})
endfunction()

# Targets that build every test with the headers' checks (wordframe_tests), the tests of one label
# (wordframe_tests_<label>, also wordframe_tests_threads) and every benchmark (wordframe_benchmarks).
function(wordframe_finish_aggregates)
  get_property(tests GLOBAL PROPERTY WORDFRAME_TESTS)
  get_property(checks GLOBAL PROPERTY WORDFRAME_CHECKS)
  add_custom_target(wordframe_tests)
  if(tests OR checks)
    add_dependencies(wordframe_tests ${tests} ${checks})
  endif()
  foreach(label IN LISTS WORDFRAME_TEST_LABELS ITEMS threads)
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
