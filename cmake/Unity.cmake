# fluvanta_unity_build(BASE <folder> TARGETS <target>...): compiles each
# target's own .cpp files under <folder> (which is on the target's include
# path) in batches of FLUVANTA_UNITY_BATCH_SIZE, each batch one translation
# unit (unity/<target>_<n>.cpp in the build folder, a list of #include lines),
# so that the standard, Qt and project headers are read once a batch instead
# of once a file.
#
# The batches name the files relative to <folder>, so the compiler cache can
# serve one checkout's objects to another. A batch file is written again only when
# its list changes. Files with compile definitions or options of their own, and
# generated files, stay units of their own. The files of a batch share one
# unit: a name local to a file (anonymous namespace, static, file-level using)
# must be unique within its library.
function(fluvanta_unity_build)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "BASE" "TARGETS")
  foreach(target IN LISTS arg_TARGETS)
    get_target_property(sources ${target} SOURCES)
    get_target_property(automoc ${target} AUTOMOC)
    set(batched "")
    foreach(f IN LISTS sources)
      string(FIND "${f}" "${arg_BASE}/" at)
      if(NOT at EQUAL 0 OR NOT f MATCHES "\\.cpp$")
        continue()
      endif()
      get_source_file_property(defs "${f}" COMPILE_DEFINITIONS)
      get_source_file_property(opts "${f}" COMPILE_OPTIONS)
      get_source_file_property(skip "${f}" SKIP_UNITY_BUILD_INCLUSION)
      if(defs OR opts OR skip)
        continue()
      endif()
      list(APPEND batched "${f}")
    endforeach()
    list(LENGTH batched count)
    if(count LESS 2)
      continue()
    endif()
    set(index 0)
    set(in_batch 0)
    set(text "")
    set(units "")
    foreach(f IN LISTS batched)
      file(RELATIVE_PATH rel "${arg_BASE}" "${f}")
      string(APPEND text "#include \"${rel}\"\n")
      math(EXPR in_batch "${in_batch} + 1")
      if(automoc)
        # The moc step finds a Qt class's header beside its source file; the
        # source file is now only read through its batch.
        string(REGEX REPLACE "\\.cpp$" ".h" header "${f}")
        if(EXISTS "${header}")
          target_sources(${target} PRIVATE "${header}")
        endif()
      endif()
      if(in_batch EQUAL FLUVANTA_UNITY_BATCH_SIZE)
        set(unit "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp")
        file(CONFIGURE OUTPUT "${unit}" CONTENT "${text}" @ONLY)
        list(APPEND units "${unit}")
        math(EXPR index "${index} + 1")
        set(in_batch 0)
        set(text "")
      endif()
    endforeach()
    if(in_batch GREATER 0)
      set(unit "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp")
      file(CONFIGURE OUTPUT "${unit}" CONTENT "${text}" @ONLY)
      list(APPEND units "${unit}")
    endif()
    set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${units})
    # gcc warns of a class in a file other than the unit's own that derives
    # from a file-local type, as a header's could not be used twice; a test
    # fixture's TEST_F classes do, and here each source file is read once.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${units} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()
