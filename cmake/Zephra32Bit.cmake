# The 32-bit selection library libZephraBB.so: this source tree once more, as a
# library-only build with the i386 toolchain in <build>/i386 (its bin folder holds
# the library, the 32-bit example client and the library's tests), on the sample
# catalogue of this tree. Its tests join this tree's CTest run with the prefix
# "i386." and compare its responses with those of this tree's 64-bit library.
file(GLOB zephra_multilib /usr/lib/gcc/x86_64-linux-gnu/*/32/libstdc++.so)
if(NOT zephra_multilib OR NOT EXISTS /usr/lib/i386-linux-gnu/cmake/GTest)
  message(FATAL_ERROR "The 32-bit selection library needs g++-multilib and the :i386 "
                      "development packages (tools/setup.sh installs them); "
                      "-DZEPHRA_BUILD_32BIT=OFF builds without it.")
endif()
include(ExternalProject)
# The Release configuration (for measuring and shipping) builds the library and its
# client with the catalogue beside them, so that the client answers there as in every
# other configuration; the library's tests run in the tested configuration.
set(zephra_32bit_build ${CMAKE_COMMAND} --build <BINARY_DIR>)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  list(APPEND zephra_32bit_build --target zephra_bb zephra_bb_client zephra_catalogue)
endif()
ExternalProject_Add(zephra_32bit
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/i386
  PREFIX ${CMAKE_BINARY_DIR}/i386-stamps
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/i386-linux-gnu.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DZEPHRA_WERROR=${ZEPHRA_WERROR}
    -DZEPHRA_LIBRARY_ONLY=ON
    -DZEPHRA_CATALOGUE_FROM=${ZEPHRA_DATA_DIR}
    -DZEPHRA_BB_REFERENCE_CLIENT=$<TARGET_FILE:zephra_bb_client>
    -DZEPHRA_BB_REFERENCE_LIBRARY=$<TARGET_FILE:zephra_bb>
  BUILD_COMMAND ${zephra_32bit_build}
  INSTALL_COMMAND ""
  DEPENDS zephra_catalogue zephra_bb_client)
# The sub-build runs when a file it compiles or reads changes, and not otherwise: a
# build without changes starts neither tree's compiler nor linker. The sources of the
# library-only build are those of the core folders the library needs, the library, the
# generator, the tests' support and the library's tests, and the build files.
file(GLOB_RECURSE zephra_32bit_inputs CONFIGURE_DEPENDS
  LIST_DIRECTORIES false
  ${CMAKE_SOURCE_DIR}/base/*.cpp ${CMAKE_SOURCE_DIR}/base/*.h ${CMAKE_SOURCE_DIR}/base/*.c
  ${CMAKE_SOURCE_DIR}/engine/* ${CMAKE_SOURCE_DIR}/blackbox/* ${CMAKE_SOURCE_DIR}/project/model/*
  ${CMAKE_SOURCE_DIR}/calc/model/* ${CMAKE_SOURCE_DIR}/tools/catgen/* ${CMAKE_SOURCE_DIR}/tests/*
  ${CMAKE_SOURCE_DIR}/cmake/*)
# The build files of the folders above whose other files the globs leave out.
foreach(folder . base project calc tools)
  list(APPEND zephra_32bit_inputs ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
endforeach()
list(FILTER zephra_32bit_inputs EXCLUDE REGEX "/fuzz/corpus|/base/ui/|/\\.")
ExternalProject_Add_StepDependencies(zephra_32bit build ${zephra_32bit_inputs})

set(include_file ${CMAKE_BINARY_DIR}/i386-tests.cmake)
file(WRITE ${include_file} "subdirs(\"${CMAKE_BINARY_DIR}/i386\")\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
