# Helpers that keep each folder's CMakeLists short: a folder's sources are the
# .cpp files in it (not in sub folders), found again whenever the build runs.

# zephra_core_library(<target> <folder> [DEPS ...])
function(zephra_core_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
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

# zephra_test_suite(<name> <folder> [DEPS ...]): every *_test.cpp of the folder in one
# GoogleTest program; each test case is registered with CTest.
function(zephra_test_suite name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB helpers CONFIGURE_DEPENDS ${folder}/*_fixture.cpp)
  add_executable(${name} ${sources} ${helpers})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZEPHRA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}"
    ZEPHRA_DATA_DIR="${ZEPHRA_DATA_DIR}"
    ZEPHRA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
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
  target_compile_definitions(${name} PRIVATE ZEPHRA_DATA_DIR="${ZEPHRA_DATA_DIR}" ZEPHRA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# zephra_fuzz_target(<target> <source> <libraries...>): a libFuzzer program (clang only).
function(zephra_fuzz_target target source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endfunction()
