# Checks the installer's version resource from outside, for the 32-bit installer that no Wine here can run: the
# French string table (040C, code page 1252) with the product's version and the installer's description.
# Usage: cmake -DFILE=... -DVERSION=6.2.0.2 -P check_installer.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${FILE} texts ENCODING UTF-16LE)
list(JOIN texts "\n" joined)
string(TOLOWER "${joined}" joined)
string(FIND "${joined}" "stringfileinfo" table)
if(table EQUAL -1)
    message(FATAL_ERROR "${FILE} has no version resource")
endif()
string(SUBSTRING "${joined}" ${table} 1000 resource)
foreach(expected "040c04e4" "ProductName" "FileVersion" "${VERSION}" "Programme d'installation de Quillon" "Norvane")
    string(TOLOWER "${expected}" expected)
    string(FIND "${resource}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${FILE}: no \"${expected}\" in its version resource")
    endif()
endforeach()
