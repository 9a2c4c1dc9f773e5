# A Windows build's programs and tests run under Wine through build/.../wine-run,
# which finds the DLLs they need (Qt's and the MinGW runtime's) where they were
# built, without copying them next to every program.

vswr_windows_dll_folder(libstdc++-6.dll gcc_runtime)
vswr_windows_dll_folder(libwinpthread-1.dll thread_runtime)
set(dll_folders ${gcc_runtime} ${thread_runtime})
if(VSWR_QT_WINDOWS)
  list(APPEND dll_folders ${VSWR_QT_WINDOWS}/bin)
endif()
set(wine_dll_path "")
foreach(folder IN LISTS dll_folders)
  string(REPLACE "/" "\\" folder "Z:${folder}")
  string(APPEND wine_dll_path "${folder};")
endforeach()
string(REGEX REPLACE ";$" "" wine_dll_path "${wine_dll_path}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
