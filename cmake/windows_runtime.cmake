# Where the cross compiler keeps a DLL of the MinGW runtime (libstdc++,
# libgcc, winpthreads): the programs load them at run time.
function(vswr_windows_dll_folder file out)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(folder "${path}" DIRECTORY)
  get_filename_component(folder "${folder}" REALPATH)
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
