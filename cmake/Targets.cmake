# How the project's own targets are compiled.

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

set(QORU_SANITIZERS "" CACHE STRING "The sanitizers to build with, as -fsanitize takes them")
if(QORU_SANITIZERS)
    add_compile_options(-fsanitize=${QORU_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
    add_link_options(-fsanitize=${QORU_SANITIZERS})
endif()

# Gives a target of ours the common settings; warnings are errors.
function(qoru_configure target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers -Werror)
    target_compile_definitions(${target} PRIVATE QT_NO_FOREACH)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# qoru_add_library(<name> SOURCES ... [PUBLIC ...] [PRIVATE ...]): the library qoru_<name> of one folder.
function(qoru_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    add_library(qoru_${name} STATIC ${arg_SOURCES})
    target_include_directories(qoru_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(qoru_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    qoru_configure(qoru_${name})
endfunction()
