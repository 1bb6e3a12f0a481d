# Run as `cmake -DSOURCE=dir -DDESTINATION=dir -P PackAssets.cmake`: mirrors SOURCE into
# DESTINATION and writes its index (see wordframe_pack_assets in Assets.cmake).
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT files)

# Copying keeps time stamps, so files already there unchanged are skipped.
file(MAKE_DIRECTORY "${DESTINATION}")
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")

file(GLOB_RECURSE packed LIST_DIRECTORIES false RELATIVE "${DESTINATION}" "${DESTINATION}/*")
foreach(file IN LISTS packed)
  if(NOT file IN_LIST files AND NOT file STREQUAL "resources.index")
    file(REMOVE "${DESTINATION}/${file}")
  endif()
endforeach()

list(JOIN files "\n" lines)
file(WRITE "${DESTINATION}/resources.index" "${lines}\n")
