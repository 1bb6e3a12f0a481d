# Packed resources: a folder of assets copied into the build with a generated index.

# wordframe_pack_assets(TARGET SOURCE dir DESTINATION dir [BASE dir])
# A target that mirrors SOURCE into DESTINATION (stale files removed) and writes the index
# "resources.index" there: one path a line, relative, '/' between folders, sorted. With BASE, the
# copy is BASE with each top folder of SOURCE in place of BASE's (a test's levels in the game's
# assets, say).
function(wordframe_pack_assets target)
  cmake_parse_arguments(ARG "" "SOURCE;DESTINATION;BASE" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_SOURCE}/*")
  set(base_args "")
  if(ARG_BASE)
    file(GLOB_RECURSE base_sources CONFIGURE_DEPENDS "${ARG_BASE}/*")
    list(APPEND sources ${base_sources})
    set(base_args "-DBASE=${ARG_BASE}")
  endif()
  set(index "${ARG_DESTINATION}/resources.index")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PackAssets.cmake")
  add_custom_command(OUTPUT "${index}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${ARG_SOURCE}" "-DDESTINATION=${ARG_DESTINATION}" ${base_args}
            -P "${script}"
    DEPENDS ${sources} "${script}"
    COMMENT "Packing ${ARG_SOURCE}")
  add_custom_target(${target} DEPENDS "${index}")
endfunction()

# The game's own assets, packed once per build folder.
wordframe_pack_assets(wordframe_assets SOURCE "${CMAKE_SOURCE_DIR}/assets" DESTINATION "${CMAKE_BINARY_DIR}/assets")

# wordframe_use_assets(target): the game's packed resources appear as "assets" next to the
# executable of `target` (a link to the one packed copy of the build folder). Several targets of one
# folder link at once in a parallel build: `ln -sfn` replaces the link atomically (a new link renamed
# over the old), where `cmake -E create_symlink` removes and recreates it and loses that race.
function(wordframe_use_assets target)
  add_dependencies(${target} wordframe_assets)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ln -sfn "${CMAKE_BINARY_DIR}/assets" "$<TARGET_FILE_DIR:${target}>/assets")
endfunction()
