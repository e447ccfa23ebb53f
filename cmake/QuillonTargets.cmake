# Shared compile settings for every target of the project.

if(QUILLON_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
    # Every deliverable carries its C and C++ runtimes: nothing beside the program but our own files.
    add_link_options(-static -static-libgcc -static-libstdc++)
    # Wine's debug helper reads DWARF 4 but not GCC 12's default DWARF 5: with it, error reports name functions.
    add_compile_options(-gdwarf-4)
endif()

function(quillon_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion>)
endfunction()

# A GUI program of the suite: wWinMain entry, no console window.
function(quillon_gui_program target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_options(${target} PRIVATE -municode)
    quillon_warnings(${target})
endfunction()

# A feature of the main window as a library of its own: every .cpp of its folder (its portable half, <feature>/core,
# is in quillon_core). It reaches the window through quillon_host only.
function(quillon_feature name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(quillon_${name} STATIC ${sources})
    target_link_libraries(quillon_${name} PUBLIC quillon_host quillon_editor quillon_settings quillon_uikit ${ARGN})
    quillon_warnings(quillon_${name})
endfunction()
