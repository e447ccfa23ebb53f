# Cross-compiling for 64-bit Windows: the build the Windows tests run on machines whose kernel runs no 32-bit
# programs, and so no 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
