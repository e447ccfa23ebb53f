# Checks one built deliverable: the build's image format (pei-i386 for what ships), Windows GUI subsystem and no
# import of a mingw runtime DLL.
# Usage: cmake -DOBJDUMP=... -DFILE=... -DFORMAT=pei-i386 -P check_deliverable.cmake
# objdump translates its labels: read them in the C locale.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${FILE}")
endif()
if(NOT headers MATCHES "file format ${FORMAT}\n")
    message(FATAL_ERROR "${FILE} is not a ${FORMAT} image")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
    message(FATAL_ERROR "${FILE} is not a GUI program")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import ${imports})
    string(TOLOWER "${import}" lowered)
    if(lowered MATCHES "libstdc|libgcc|libwinpthread|mingw")
        message(FATAL_ERROR "${FILE} needs a mingw runtime DLL: ${import}")
    endif()
endforeach()
message(STATUS "${FILE}: ${imports}")
