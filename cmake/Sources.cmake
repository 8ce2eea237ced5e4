# Source lists are gathered by folder so that adding a file needs no edit here.
# The areas of src/, lowest first; an area's files include headers of their
# own area and of the areas below it, never above (tests/architecture checks
# it). Areas in one entry stand side by side and do not include each other.
set(FLUVANTA_AREA_TIERS
  "common"
  "network"
  "ground"
  "sections,plan"
  "printing"
  "reports,exchange,users"
  "app")
#   fluvanta_platform      : src/platform/**  except src/platform/qt
#   fluvanta_<area>        : src/<area>/**    except */forms/
#   fluvanta_platform_qt   : src/platform/qt/**
#   fluvanta_<area>_forms  : every src/<area>/**/forms/**
#   fluvanta               : src/main.cpp
#   helper programs        : src/helpers/*Main.cpp, one executable each (not collected here)
function(fluvanta_collect_platform out_platform out_qt)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/platform/*.cpp" "${PROJECT_SOURCE_DIR}/src/platform/*.c")
  set(platform "")
  set(qt "")
  foreach(f IN LISTS all)
    if(f MATCHES "/src/platform/qt/")
      list(APPEND qt "${f}")
    else()
      list(APPEND platform "${f}")
    endif()
  endforeach()
  set(${out_platform} "${platform}" PARENT_SCOPE)
  set(${out_qt} "${qt}" PARENT_SCOPE)
endfunction()

function(fluvanta_collect_area area out_logic out_forms)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${area}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${area}/*.c")
  set(logic "")
  set(forms "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src/${area}" "${f}")
    if(rel MATCHES "(^|/)forms/")
      list(APPEND forms "${f}")
    else()
      list(APPEND logic "${f}")
    endif()
  endforeach()
  set(${out_logic} "${logic}" PARENT_SCOPE)
  set(${out_forms} "${forms}" PARENT_SCOPE)
endfunction()
