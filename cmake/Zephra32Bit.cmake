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
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS zephra_catalogue zephra_bb_client)

set(include_file ${CMAKE_BINARY_DIR}/i386-tests.cmake)
file(WRITE ${include_file} "subdirs(\"${CMAKE_BINARY_DIR}/i386\")\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
