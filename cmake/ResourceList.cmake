# resources/resources.list numbers and names the game's assets, one line each:
# "<id> <Name> <kind>:<file>", where the kind says where the bytes come from
# (src: the resources folder, font: the dialogue font, gen: the generators).
# Both the Linux embedding and the Windows resource script read it here, and
# here it becomes the header that gives the code the names (Res::<Name>).
#
# A line the pattern does not take, a repeated id or a repeated name stops the
# configure step; a name the code uses that the list lacks stops the compiler.

set(RESOURCE_LIST ${CMAKE_SOURCE_DIR}/resources/resources.list)
# An edited list configures again, so the header and the embedded table follow it.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RESOURCE_LIST})

set(RESOURCE_LINE_PATTERN "^([1-9][0-9]*)[ \t]+([A-Z][A-Za-z0-9]*)[ \t]+(src|font|gen):([^ \t]+)$")

file(STRINGS ${RESOURCE_LIST} _lines)
set(RESOURCE_LINES "")
set(_ids "")
set(_names "")
set(_constants "")
set(_all "")
foreach(_line IN LISTS _lines)
  string(STRIP "${_line}" _line)
  if(_line STREQUAL "" OR _line MATCHES "^#")
    continue()
  endif()
  if(NOT _line MATCHES "${RESOURCE_LINE_PATTERN}")
    message(FATAL_ERROR "resources/resources.list: '${_line}' is not \"<id> <Name> <kind>:<file>\"")
  endif()
  set(_id ${CMAKE_MATCH_1})
  set(_name ${CMAKE_MATCH_2})
  set(_file "${CMAKE_MATCH_3}:${CMAKE_MATCH_4}")
  # Windows keeps 16 bits of an id (and 0 would end the Linux table).
  if(_id GREATER 65535)
    message(FATAL_ERROR "resources/resources.list: id ${_id} (${_name}) is over 65535")
  endif()
  if(_id IN_LIST _ids)
    message(FATAL_ERROR "resources/resources.list: id ${_id} is given twice")
  endif()
  if(_name IN_LIST _names)
    message(FATAL_ERROR "resources/resources.list: name ${_name} is given twice")
  endif()
  list(APPEND _ids ${_id})
  list(APPEND _names ${_name})
  list(APPEND RESOURCE_LINES "${_line}")
  string(APPEND _constants "inline constexpr int ${_name} = ${_id}; ///< ${_file}\n")
  string(APPEND _all "    ${_name},\n")
endforeach()

# The header is rewritten only when its text changes, so an untouched list
# recompiles nothing.
set(VELMORA_RESOURCE_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
file(WRITE ${VELMORA_RESOURCE_INCLUDE_DIR}/resources/ResourceIds.h.in
  "// Made by CMake from resources/resources.list: change the list, not this file.\n"
  "#pragma once\n\n"
  "/// The embedded resources by name, each with the id the list gives it.\n"
  "namespace Res\n{\n\n${_constants}\n"
  "/// Every resource of the list, in the list's order.\n"
  "inline constexpr int All[] = {\n${_all}};\n\n"
  "/// Whether the list holds a resource with `id`.\n"
  "constexpr bool listed(int id)\n{\n    for (int listedId : All)\n        if (listedId == id)\n"
  "            return true;\n    return false;\n}\n\n"
  "} // namespace Res\n")
configure_file(${VELMORA_RESOURCE_INCLUDE_DIR}/resources/ResourceIds.h.in
  ${VELMORA_RESOURCE_INCLUDE_DIR}/resources/ResourceIds.h COPYONLY)

# Sets <out_id> to the resource id of <line> and <out_path> to the file that
# holds its bytes (GEN_DIR and VELMORA_FONT must be set).
function(velmora_resource line out_id out_path)
  string(REGEX MATCH "${RESOURCE_LINE_PATTERN}" _ "${line}")
  set(kind ${CMAKE_MATCH_3})
  set(name ${CMAKE_MATCH_4})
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
