# Checks of a program's output that the command-line test scripts share.

function(expect_same text expected)
  if(NOT text STREQUAL expected)
    message(FATAL_ERROR "expected:\n${expected}\ngot:\n${text}")
  endif()
endfunction()

function(expect_match text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected to match \"${pattern}\":\n${text}")
  endif()
endfunction()
