# Helpers that keep each folder's CMakeLists short: a folder's sources are the
# .cpp files in it (and in the sub folders named), found again whenever the build runs.

# zephra_core_library(<target> <folder> [SUBDIRS ...] [DEPS ...])
function(zephra_core_library target folder)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS" ${ARGN})
  set(globs ${folder}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs ${folder}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# zephra_build_paths(<target> <NAME> <path> [<NAME> <path> ...]): the folders and files
# of this build tree that the target's code names, as macros of the header
# "build_paths.h" made for the target alone (paths may be generator expressions). On the
# compile command they would make every object of the target differ between two clones
# of the source in other folders, and the compiler cache would serve none of them;
# in a header only the files that include it differ.
function(zephra_build_paths target)
  set(content "#pragma once\n// Made by the build: the paths of this build tree.\n")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name path)
    string(APPEND content "#define ${name} \"${path}\"\n")
  endwhile()
  set(dir ${CMAKE_BINARY_DIR}/build_paths/${target})
  file(GENERATE OUTPUT ${dir}/build_paths.h CONTENT "${content}")
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# zephra_test_suite(<name> <folder> [SUBDIRS ...] [DEPS ...] [PATHS <NAME> <path> ...]):
# every *_test.cpp of the
# folder (and of the sub folders named) in one GoogleTest program, with the fixtures
# beside them (*_fixture.cpp); each test case is registered with CTest. Its
# "build_paths.h" names the test folder (ZEPHRA_TEST_SOURCE_DIR), the source tree
# (ZEPHRA_SOURCE_DIR), the data folder (ZEPHRA_DATA_DIR), the folder of the programs
# (ZEPHRA_BIN_DIR) and the PATHS given.
function(zephra_test_suite name folder)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS;PATHS" ${ARGN})
  set(dirs ${folder})
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND dirs ${folder}/${sub})
  endforeach()
  set(test_globs)
  set(helper_globs)
  foreach(dir IN LISTS dirs)
    list(APPEND test_globs ${dir}/*_test.cpp)
    list(APPEND helper_globs ${dir}/*_fixture.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${test_globs})
  if(NOT sources)
    return()
  endif()
  file(GLOB helpers CONFIGURE_DEPENDS ${helper_globs})
  add_executable(${name} ${sources} ${helpers})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zephra_build_paths(${name} ZEPHRA_TEST_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/${folder}"
    ZEPHRA_SOURCE_DIR "${CMAKE_SOURCE_DIR}" ZEPHRA_DATA_DIR "${ZEPHRA_DATA_DIR}"
    ZEPHRA_BIN_DIR "${CMAKE_BINARY_DIR}/bin" ${ARG_PATHS})
  # A 32-bit build tree's tests carry the prefix "i386." beside the 64-bit ones.
  set(prefix "")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(prefix "i386.")
  endif()
  include(GoogleTest)
  # Parameterised cases are named by their name generators; the raw bytes of a
  # parameter would only clutter the names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "${prefix}" NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# zephra_benchmark(<name> <source> [DEPS ...])
function(zephra_benchmark name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# zephra_fuzz_target(<target> <source> <libraries...>): a libFuzzer program (clang only).
function(zephra_fuzz_target target source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endfunction()
