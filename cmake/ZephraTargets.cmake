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
  # The test cases are listed for CTest when the program is built; in a sanitizer build
  # (whose tests CI runs in shards, tools/test_shards.py) only when CTest runs them.
  set(discovery POST_BUILD)
  if(ZEPHRA_SANITIZE)
    set(discovery PRE_TEST)
  endif()
  # Parameterised cases are named by their name generators; the raw bytes of a
  # parameter would only clutter the names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "${prefix}" NO_PRETTY_VALUES
    DISCOVERY_MODE ${discovery} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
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

# Unity build: the C++ sources of the source tree that a target compiles are compiled a
# few to a unit (ZEPHRA_UNITY_BATCH, in the order of the target's sources), so that the
# headers they share (the standard library, Qt, GoogleTest) are read and their templates
# compiled once a unit rather than once a file: the cold build takes about half the
# processor time. The units are files of the build tree, each including its sources by
# their path relative to it, so that two clones in other folders compile the same text
# and the compiler cache serves one from the other (CMake's own unity build names the
# sources by absolute paths). A source whose names clash with another's in a unit is
# compiled alone (zephra_unity_skip, property SKIP_UNITY_BUILD_INCLUSION), as is a source
# with compile options or definitions of its own or one that includes "build_paths.h".
# The units replace their sources in the target; the headers beside them are added, so
# that Qt's meta-object compiler still finds them.
# Precompiled headers are not used: on top of the units, those of the standard library
# and GoogleTest saved nothing and those of Qt a seventh of the windows' libraries, while
# GCC 12 reports the standard library's string code inlined through a precompiled header
# (not the same code read from the headers) as overflowing, which fails the build.
option(ZEPHRA_UNITY "Compile the sources a few to a unit (unity build)" ON)
set(ZEPHRA_UNITY_BATCH 8 CACHE STRING "Sources a unit of the unity build holds at most")

function(zephra_unity_build target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(kept)
  set(units)
  set(batch)
  set(count 0)
  get_target_property(binary_folder ${target} BINARY_DIR)
  set(dir ${binary_folder}/unity/${target})
  # The last source of the list closes the last unit: an empty entry ends the loop.
  foreach(source IN LISTS sources ITEMS "")
    set(take OFF)
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${source} NORMALIZE in_tree)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} NORMALIZE generated)
      if(in_tree AND NOT generated)
        # compiled alone: a source marked so, one with options of its own, and one that
        # includes the build tree's paths (zephra_build_paths), whose object differs
        # between two clones: in a unit it would keep the whole unit from the cache
        file(STRINGS ${source} paths REGEX "^#include \"build_paths.h\"")
        set(take ON)
        if(paths)
          set(take OFF)
        endif()
        foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS)
          get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
          if(value)
            set(take OFF)
          endif()
        endforeach()
      endif()
    endif()
    if(take)
      list(APPEND batch ${source})
    elseif(NOT source STREQUAL "")
      list(APPEND kept ${source})
    endif()
    list(LENGTH batch size)
    if(size GREATER_EQUAL ZEPHRA_UNITY_BATCH OR (source STREQUAL "" AND size GREATER 0))
      if(size EQUAL 1)
        list(APPEND kept ${batch})
      else()
        set(unit ${dir}/unit_${count}.cpp)
        math(EXPR count "${count} + 1")
        set(content "// Made by the build: a unit of the unity build of ${target}.\n")
        foreach(member IN LISTS batch)
          file(RELATIVE_PATH relative ${dir} ${member})
          string(APPEND content "#include \"${relative}\"\n")
          string(REGEX REPLACE "\\.cpp$" ".h" header ${member})
          if(EXISTS ${header})
            list(APPEND kept ${header})
          endif()
        endforeach()
        # written only when its text changes, so that an unchanged unit is not rebuilt
        file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
        list(APPEND units ${unit})
      endif()
      set(batch)
    endif()
  endforeach()
  # units of an earlier configuration that this one does not make
  file(GLOB stale ${dir}/unit_*.cpp)
  list(REMOVE_ITEM stale ${units} "")
  if(stale)
    file(REMOVE ${stale})
  endif()
  if(units)
    set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${units})
    # A type of a source's own that uses its anonymous namespace is fine in the source;
    # GCC warns about it in a file included elsewhere, as a source is in its unit.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS
                                  -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# zephra_unity_skip(<target> <source>...): the sources (paths from the source tree's
# root) are compiled alone, outside the target's units.
function(zephra_unity_skip target)
  if(NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()


# Every target of the folder and of the folders below it.
function(zephra_unity_build_all folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    zephra_unity_build(${target})
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    zephra_unity_build_all(${subfolder})
  endforeach()
endfunction()
