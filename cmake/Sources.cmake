# Source lists are gathered by folder so that adding a file needs no edit here.
#   fluvanta_platform : src/platform/**        except src/platform/qt
#   fluvanta_logic    : src/<area>/**          except */forms/ (and platform, app)
#   fluvanta_forms    : src/platform/qt/** and every */forms/**
#   fluvanta          : src/main.cpp
#   helper programs   : src/helpers/*Main.cpp, one executable each (not collected here)
function(fluvanta_collect out_platform out_logic out_forms)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.c")
  set(platform "")
  set(logic "")
  set(forms "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${f}")
    if(rel STREQUAL "main.cpp" OR rel MATCHES "^helpers/")
      continue()
    elseif(rel MATCHES "^platform/qt/" OR rel MATCHES "(^|/)forms/")
      list(APPEND forms "${f}")
    elseif(rel MATCHES "^platform/")
      list(APPEND platform "${f}")
    else()
      list(APPEND logic "${f}")
    endif()
  endforeach()
  set(${out_platform} "${platform}" PARENT_SCOPE)
  set(${out_logic} "${logic}" PARENT_SCOPE)
  set(${out_forms} "${forms}" PARENT_SCOPE)
endfunction()
