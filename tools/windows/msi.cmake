# Builds the installer from the folder the zip is packed from: every file at
# its top goes beside velmora.exe, every file of licenses/ into licenses.
# Usage: cmake -DSTAGE=<folder> -DICON=<velmora.ico> -DVERSION=<x.y.z>
#   -DCOMPANY=<publisher> -DTEMPLATE=<velmora.wxs.in> -DWXS=<out.wxs> -DMSI=<out.msi> -P msi.cmake
cmake_minimum_required(VERSION 3.16)

# files_xml(<var> <folder> <id prefix> <indent>): one <File> element per file.
function(files_xml var folder prefix indent)
  file(GLOB files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(SORT files)
  set(xml "")
  set(n 0)
  foreach(name IN LISTS files)
    math(EXPR n "${n} + 1")
    # wixl takes only paths relative to the folder it runs in.
    file(RELATIVE_PATH source ${here} ${folder}/${name})
    string(APPEND xml "${indent}<File Id=\"${prefix}${n}\" Name=\"${name}\" Source=\"${source}\"/>\n")
  endforeach()
  set(${var} "${xml}" PARENT_SCOPE)
endfunction()

foreach(tool wixl msibuild)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message(FATAL_ERROR "MISSING: ${tool}: not installed on this machine; tools/setup.sh installs it")
  endif()
endforeach()

get_filename_component(here ${WXS} DIRECTORY)
file(RELATIVE_PATH ICON ${here} ${ICON})
files_xml(PROGRAM_FILES ${STAGE} program "              ")
files_xml(LICENSE_FILES ${STAGE}/licenses license "                ")
if(NOT PROGRAM_FILES MATCHES "Name=\"velmora.exe\"")
  message(FATAL_ERROR "msi.cmake: no velmora.exe in ${STAGE}")
endif()
configure_file(${TEMPLATE} ${WXS} @ONLY)
file(REMOVE ${MSI})
execute_process(COMMAND ${wixl_path} -a x64 -o ${MSI} ${WXS} WORKING_DIRECTORY ${here} RESULT_VARIABLE failed)
if(NOT failed)
  # wixl files the action that gives Apps & features the install location as
  # deferred and after the end of the installation, where it sets nothing: an
  # immediate one right after the folders are known is what it should be.
  execute_process(COMMAND ${msibuild_path} ${MSI}
    -q "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'SetInstallLocation'"
    -q "UPDATE `InstallExecuteSequence` SET `Sequence` = 1001 WHERE `Action` = 'SetInstallLocation'"
    RESULT_VARIABLE failed)
endif()
if(failed)
  file(REMOVE ${MSI})
  message(FATAL_ERROR "wixl could not build ${MSI}")
endif()
