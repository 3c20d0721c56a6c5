# Toolchain of the 32-bit build (i386) on an x86-64 Debian machine with g++-multilib
# and the :i386 development packages (tools/setup.sh installs them).
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake
# SSE2 instead of the x87 unit, so that both builds compute the same doubles.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(zephra_i386_flags "-m32 -msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "${zephra_i386_flags}")
set(CMAKE_CXX_FLAGS_INIT "${zephra_i386_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(FIND_LIBRARY_USE_LIB64_PATHS OFF)

# Where the kernel runs no 32-bit programs ("Exec format error"), they run in
# user-mode emulation: CTest, test discovery and the scripts go through it. The
# 32-bit dynamic loader tells whether the kernel runs them.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND /lib/ld-linux.so.2 --version RESULT_VARIABLE zephra_i386_runs
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT zephra_i386_runs EQUAL 0)
    find_program(ZEPHRA_I386_EMULATOR qemu-i386)
    if(ZEPHRA_I386_EMULATOR)
      set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEPHRA_I386_EMULATOR})
    endif()
  endif()
endif()
