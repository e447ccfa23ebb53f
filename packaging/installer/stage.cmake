# Stages the program folder for the installer: a copy without the files the program writes beside itself while it
# runs, with its programs stripped of debugging information, and the list of what the uninstaller deletes (the
# files staged here and nothing else, so that the user's own files in the folder survive).
# Usage: cmake -DFOLDER=<program folder> -DSTAGE=<staging folder> -DSTRIP=<strip> -DLIST=<uninstall list>
#              -P stage.cmake

cmake_minimum_required(VERSION 3.25)

# Written by the program at run time: settings and work files, never shipped.
set(runtimeFiles user.inf recents.ini persolist.dat Test.tst file.bat file.com qlcpl.bat)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT shipped)
set(deletes "")
set(folders "")
foreach(relative ${shipped})
    get_filename_component(name ${relative} NAME)
    if(name IN_LIST runtimeFiles)
        continue()
    endif()
    get_filename_component(parent ${relative} DIRECTORY)
    file(COPY ${FOLDER}/${relative} DESTINATION ${STAGE}/${parent})
    if(relative MATCHES "\\.(exe|dll)$")
        execute_process(COMMAND ${STRIP} --strip-debug ${STAGE}/${relative} RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${STRIP} failed on ${relative}")
        endif()
    endif()
    string(REPLACE "/" "\\" windowsPath "${relative}")
    string(REPLACE "$" "$$" windowsPath "${windowsPath}")
    string(APPEND deletes "Delete \"$INSTDIR\\${windowsPath}\"\n")
    while(parent)
        list(APPEND folders ${parent})
        get_filename_component(parent ${parent} DIRECTORY)
    endwhile()
endforeach()

# Sub-folders deepest first; RMDir without /r leaves a folder that still holds a file of the user's.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
    string(REPLACE "/" "\\" windowsPath "${folder}")
    string(APPEND deletes "RMDir \"$INSTDIR\\${windowsPath}\"\n")
endforeach()
file(WRITE ${LIST} "${deletes}")
