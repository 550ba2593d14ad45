# Cross-compiling for 64-bit Windows from Debian with mingw-w64 (posix thread model, so that
# std::thread and std::mutex work). Packages: g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${TOOLCHAIN_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${TOOLCHAIN_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_AR           /usr/bin/${TOOLCHAIN_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${TOOLCHAIN_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP        /usr/bin/${TOOLCHAIN_PREFIX}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP      /usr/bin/${TOOLCHAIN_PREFIX}-objdump CACHE FILEPATH "")

# Libraries and headers of the target come from the mingw sysroot only, never from the Linux
# host; programs (moc, rcc) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# BOTH, so that the Windows Qt given in CMAKE_PREFIX_PATH is found where it was unpacked
# (ONLY would look for it under the sysroot). Building Qt itself passes
# -DMINGW_FIND_PACKAGE_MODE=ONLY, so that no package of the Linux host is taken.
if(NOT DEFINED MINGW_FIND_PACKAGE_MODE)
  set(MINGW_FIND_PACKAGE_MODE BOTH)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ${MINGW_FIND_PACKAGE_MODE})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_FIND_PACKAGE_MODE)
