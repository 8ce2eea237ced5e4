# Fails when a file outside src/platform/qt/ and */forms/ includes a Qt header.
# Program entry points built on Qt are the exceptions: main.cpp and the helper
# that tries videos with Qt Multimedia.
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  if(rel MATCHES "^platform/qt/" OR rel MATCHES "(^|/)forms/" OR rel STREQUAL "main.cpp"
     OR rel STREQUAL "helpers/MediaProbeMain.cpp")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)")
  if(lines)
    list(APPEND bad "${rel}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Qt headers included outside the Qt layer: ${bad}")
endif()
message(STATUS "no Qt headers in logic")
