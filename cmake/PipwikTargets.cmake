# Helpers that give every target of ours the same warnings and layout.

# pw_warnings(target): our code builds cleanly with a strict warning set.
function(pw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2)
  # GCC 12 reports false overflows inside the standard library at -O2.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
  endif()
  if(PW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# pw_library(name SOURCES ... [DEPS ...]): a static library of ours whose
# headers are included by folder, e.g. "model/Dot.h".
function(pw_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pw_warnings(${name})
endfunction()

# pw_test(name SOURCES ... [DEPS ...] [MAIN lib] [SERIAL]): a GoogleTest program
# registered with CTest. Its main (pw_test_main, or pw_test_main_gui for tests
# that need a QApplication) gives the program a temporary home, prefix and
# XDG directories, so that no test ever writes into the real home directory.
# SERIAL tests run alone, for those that listen to real time (sound); they
# carry the label "listening", so the test command can run them by themselves.
function(pw_test name)
  cmake_parse_arguments(ARG "SERIAL" "MAIN" "SOURCES;DEPS" ${ARGN})
  if(PW_FUZZ)
    return()
  endif()
  if(NOT ARG_MAIN)
    set(ARG_MAIN pw_test_main)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_MAIN} pw_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    PW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PW_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata")
  pw_warnings(${name})
  set(serial FALSE)
  set(labels "")
  if(ARG_SERIAL)
    set(serial TRUE)
    set(labels listening)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL ${serial} LABELS "${labels}")
endfunction()

# pw_fuzzer(name SOURCES ... [DEPS ...]): a libFuzzer target, built only in
# the fuzzing configuration. Its seed corpus is the folder corpus/<name>
# beside the sources.
function(pw_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT PW_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY PW_FUZZERS
    "${name}|${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
endfunction()

# pw_add_area_folders(top): add every top/<area> that has a CMakeLists.txt.
function(pw_add_area_folders top)
  file(GLOB areas LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${top}/*)
  list(SORT areas)
  foreach(area ${areas})
    if(EXISTS ${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()

# pw_benchmark(name SOURCES ... [DEPS ...]): a Google Benchmark program.
function(pw_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  pw_warnings(${name})
endfunction()

# pw_embedded_module(name SYMBOL sym SOURCES ... [DEPS ...]): a shared module
# of ours that a program carries inside its own file and loads at its first
# use, so that the libraries in DEPS are bound only then (see
# EmbeddedModule.h). A program links ${name}_bytes, which holds the module's
# bytes between the symbols ${sym}Begin and ${sym}End.
function(pw_embedded_module name)
  cmake_parse_arguments(ARG "" "SYMBOL" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  pw_warnings(${name})
  # The assembler takes the module's file as it is: its path is known when
  # the build is configured, and a new module reassembles it.
  set(PW_MODULE ${name})
  set(PW_MODULE_SYMBOL ${ARG_SYMBOL})
  set(PW_MODULE_FILE ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.so)
  set(bytes ${CMAKE_CURRENT_BINARY_DIR}/${name}_bytes.S)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/EmbeddedModuleBytes.S.in ${bytes} @ONLY)
  add_library(${name}_bytes STATIC ${bytes})
  set_source_files_properties(${bytes} PROPERTIES OBJECT_DEPENDS ${PW_MODULE_FILE})
  add_dependencies(${name}_bytes ${name})
endfunction()
