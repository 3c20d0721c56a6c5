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
# few to a unit (up to ZEPHRA_UNITY_BATCH), so that the headers they share (the standard
# library, Qt, GoogleTest) are read and their templates compiled once a unit rather than
# once a file: the cold build takes about half the processor time. A source goes into
# the first unit that defines none of the names it defines at the top of its file
# (zephra_unity_names), so that no helper of one source is redefined, overloaded or
# hidden by another's. The units are files of the build tree, each including its sources
# by their path relative to it, so that two clones in other folders compile the same
# text and the compiler cache serves one from the other (CMake's own unity build names
# the sources by absolute paths). Compiled alone: a source with the property
# SKIP_UNITY_BUILD_INCLUSION (zephra_unity_skip), one with compile options or
# definitions of its own, and those zephra_unity_names says. The units replace their
# sources in the target; the headers beside them are added, so that Qt's meta-object
# compiler still finds them.
# Precompiled headers are not used: on top of the units, those of the standard library
# and GoogleTest saved nothing and those of Qt a seventh of the windows' libraries, while
# GCC 12 reports the standard library's string code inlined through a precompiled header
# (not the same code read from the headers) as overflowing, which fails the build.
option(ZEPHRA_UNITY "Compile the sources a few to a unit (unity build)" ON)
set(ZEPHRA_UNITY_BATCH 8 CACHE STRING "Sources a unit of the unity build holds at most")

# The names a source defines at the top level of its file (the functions, types, variables
# and aliases whose line starts at its first column, in its anonymous namespace as in a
# named one) into <names>; <alone> when the source is to be compiled alone: it includes
# the build tree's paths (zephra_build_paths: its object differs between two clones and
# would keep its unit from the compiler cache) or opens a namespace or defines a macro
# for the sources after it.
function(zephra_unity_names source names alone)
  file(READ ${source} text)
  string(PREPEND text "\n")
  set(${alone} OFF PARENT_SCOPE)
  if(text MATCHES "\n#include \"build_paths.h\"" OR text MATCHES "\nusing namespace " OR text MATCHES "\n#define ")
    set(${alone} ON PARENT_SCOPE)
  endif()
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  # a function, its return type before it or on the line above
  string(REGEX MATCHALL "\n[A-Za-z_][^\n;(){}=\"]* ${id}\\(" functions "${text}")
  string(REGEX MATCHALL "\n${id}\\(" bare "${text}")
  # a type
  string(REGEX MATCHALL "\n(struct|class|union|enum|enum class) ${id}( final)? *[:{]" types "${text}")
  # a variable, a constant or an alias
  string(REGEX MATCHALL "\n[A-Za-z_][A-Za-z0-9_:<>, *&]* ${id}(\\[[^]\n]*\\])? *[={]" declared "${text}")
  # (a type's line names its bases after it: the types' match reads it)
  list(FILTER declared EXCLUDE REGEX "^\n(namespace|struct|class|union|enum) ")
  set(found)
  foreach(match IN LISTS functions bare types declared)
    set(name "")
    if(match MATCHES "^\n(struct|class|union|enum|enum class) (${id})")
      set(name ${CMAKE_MATCH_2})
    elseif(match MATCHES "(^\n|[^A-Za-z0-9_])(${id})(\\[[^]\n]*\\])? *[({=]$")
      set(name ${CMAKE_MATCH_2})
    endif()
    # Macros (the test macros among them) and static_assert declare nothing of the file's;
    # GoogleTest's printers of the cases' types are meant to overload each other.
    if(name AND NOT name MATCHES "^([A-Z0-9]*_[A-Z0-9_]*|TEST|BENCHMARK|static_assert|PrintTo)$")
      list(APPEND found ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${names} ${found} PARENT_SCOPE)
endfunction()

# zephra_unity_write(<target> <folder> <sources>...): the unit of the sources in the
# folder; appends it to the caller's `units` and the headers beside the sources to its
# `kept`.
function(zephra_unity_write target dir)
  list(LENGTH units count)
  set(unit ${dir}/unit_${count}.cpp)
  set(content "// Made by the build: a unit of the unity build of ${target}.\n")
  foreach(member IN LISTS ARGN)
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
  set(units ${units} PARENT_SCOPE)
  set(kept ${kept} PARENT_SCOPE)
endfunction()

function(zephra_unity_build target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  get_target_property(binary_folder ${target} BINARY_DIR)
  set(dir ${binary_folder}/unity/${target})
  set(kept)
  set(units)
  # The units being filled, each as open_<n> (its sources) and names_<n> (the names they
  # define): a source goes into the first with room that defines none of its names.
  set(open)
  set(opened 0)
  foreach(source IN LISTS sources)
    set(take OFF)
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${source} NORMALIZE in_tree)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} NORMALIZE generated)
      if(in_tree AND NOT generated)
        zephra_unity_names(${source} names alone)
        set(take ON)
        foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS)
          get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
          if(value OR alone)
            set(take OFF)
          endif()
        endforeach()
      endif()
    endif()
    if(NOT take)
      list(APPEND kept ${source})
      continue()
    endif()
    set(into "")
    foreach(n IN LISTS open)
      set(clash OFF)
      foreach(name IN LISTS names)
        if(name IN_LIST names_${n})
          set(clash ON)
          break()
        endif()
      endforeach()
      if(NOT clash)
        set(into ${n})
        break()
      endif()
    endforeach()
    if(into STREQUAL "")
      set(into ${opened})
      math(EXPR opened "${opened} + 1")
      list(APPEND open ${into})
      set(open_${into})
      set(names_${into})
    endif()
    list(APPEND open_${into} ${source})
    list(APPEND names_${into} ${names})
    list(LENGTH open_${into} size)
    if(size GREATER_EQUAL ZEPHRA_UNITY_BATCH)
      zephra_unity_write(${target} ${dir} ${open_${into}})
      list(REMOVE_ITEM open ${into})
    endif()
  endforeach()
  foreach(n IN LISTS open)
    list(LENGTH open_${n} size)
    if(size EQUAL 1)
      list(APPEND kept ${open_${n}})
    else()
      zephra_unity_write(${target} ${dir} ${open_${n}})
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
