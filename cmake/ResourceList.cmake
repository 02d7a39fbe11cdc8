# resources/resources.list numbers the game's assets, one line each:
# "<id> <kind>:<name>", where the kind says where the bytes come from
# (src: the resources folder, font: the dialogue font, gen: the generators).
# Both the Linux embedding and the Windows resource script read it here.

file(STRINGS ${CMAKE_SOURCE_DIR}/resources/resources.list RESOURCE_LINES REGEX "^[0-9]")

# Sets <out_id> to the resource id of <line> and <out_path> to the file that
# holds its bytes (GEN_DIR and VELMORA_FONT must be set).
function(velmora_resource line out_id out_path)
  string(REGEX MATCH "^([0-9]+)[ \t]+([a-z]+):(.+)$" _ "${line}")
  set(kind ${CMAKE_MATCH_2})
  set(name ${CMAKE_MATCH_3})
  if(kind STREQUAL "src")
    set(path ${CMAKE_SOURCE_DIR}/resources/${name})
  elseif(kind STREQUAL "font")
    set(path ${VELMORA_FONT})
  else()
    set(path ${GEN_DIR}/${name})
  endif()
  set(${out_id} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${out_path} ${path} PARENT_SCOPE)
endfunction()
