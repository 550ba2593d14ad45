# What a program cross-built for Windows needs around it: the mingw runtime DLLs and the Qt
# DLLs and plugins, and, for ctest, Wine to run it (scripts/wine-run.sh).
set(TC_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(path ${path} REALPATH)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${dll} of the mingw-w64 compiler is missing: run scripts/build-windows.sh")
  endif()
  list(APPEND TC_MINGW_RUNTIME_DLLS ${path})
endforeach()
set(TC_QT_WINDOWS_PREFIX ${QT6_INSTALL_PREFIX})

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # The DLLs are found where they are (WINEPATH), the Wine prefix is the build's own.
  set(dll_folders ${TC_QT_WINDOWS_PREFIX}/bin)
  foreach(dll ${TC_MINGW_RUNTIME_DLLS})
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND dll_folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES dll_folders)
  list(JOIN dll_folders ":" dll_path)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --prefix ${CMAKE_BINARY_DIR}/wine-prefix --dll-path ${dll_path} --)
endif()
