# deploy/ in the build folder: the program as it ships, with every DLL and Qt plugin it loads
# beside it (what windeployqt would copy). `cmake --build <build> --target deploy`.
set(TC_DEPLOY_DIR ${CMAKE_BINARY_DIR}/deploy)
set(qt ${TC_QT_WINDOWS_PREFIX})
set(qt_dlls)
foreach(module Core Gui Widgets Network)
  list(APPEND qt_dlls ${qt}/bin/Qt6${module}.dll)
endforeach()
# The plugins Qt loads at start: the Windows platform, its native style, the picture formats
# beyond PNG and BMP, and TLS for the web addresses.
set(qt_plugin_folders platforms styles imageformats tls)
set(programs tamberclips lnch)
set(program_files)
set(stripped)
foreach(program ${programs})
  list(APPEND program_files $<TARGET_FILE:${program}>)
  list(APPEND stripped ${TC_DEPLOY_DIR}/$<TARGET_FILE_NAME:${program}>)
endforeach()
foreach(dll ${TC_MINGW_RUNTIME_DLLS})
  get_filename_component(name ${dll} NAME)
  list(APPEND stripped ${TC_DEPLOY_DIR}/${name})
endforeach()
set(copy_plugins)
foreach(folder ${qt_plugin_folders})
  file(GLOB plugins ${qt}/plugins/${folder}/*.dll)
  # qminimal and qoffscreen serve tests, not users.
  list(FILTER plugins EXCLUDE REGEX "/q(minimal|offscreen)\\.dll$")
  list(APPEND copy_plugins
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TC_DEPLOY_DIR}/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${plugins} ${TC_DEPLOY_DIR}/${folder}/)
endforeach()
add_custom_target(deploy
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TC_DEPLOY_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TC_DEPLOY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${program_files} ${qt_dlls} ${TC_MINGW_RUNTIME_DLLS} ${TC_DEPLOY_DIR}/
  ${copy_plugins}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/Help ${TC_DEPLOY_DIR}/Help
  # The compiler's own DLLs come with their symbols (libstdc++ is 23 MB so, 2 MB without);
  # the program may have been built with debug information.
  COMMAND ${CMAKE_STRIP} --strip-unneeded ${stripped}
  DEPENDS ${programs}
  COMMENT "Laying out the program with its DLLs and plugins in ${TC_DEPLOY_DIR}"
  VERBATIM)
