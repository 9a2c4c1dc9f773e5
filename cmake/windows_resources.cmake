# The icon and version information of a Windows program.
function(vswr_windows_resources target description)
  set(VSWR_NAME ${target})
  set(VSWR_DESCRIPTION "${description}")
  set(VSWR_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/vswr-compare.ico)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/vswr-compare.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
