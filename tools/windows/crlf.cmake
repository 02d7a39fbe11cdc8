# Gives text files Windows line ends: -DIN=<file> -DOUT=<file> writes one
# converted copy; -DDIR=<dir> converts every file in that folder in place.
function(to_crlf in out)
  file(READ "${in}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${out}" "${text}")
endfunction()

if(DEFINED DIR)
  file(GLOB files "${DIR}/*")
  foreach(f IN LISTS files)
    to_crlf("${f}" "${f}")
  endforeach()
else()
  to_crlf("${IN}" "${OUT}")
endif()
