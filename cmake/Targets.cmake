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
    # Only a finding that the program may go on from can be suppressed (tests/sanitizers/undefined.supp).
    # halt_on_error=1 in UBSAN_OPTIONS still ends the program at any other one.
    if(QORU_SANITIZERS MATCHES "undefined")
        add_compile_options(-fsanitize-recover=vptr)
    endif()
    # GCC warns that the thread sanitizer does not see the fences in Qt's inline global statics.
    if(QORU_SANITIZERS MATCHES "thread")
        add_compile_options(-Wno-tsan)
    endif()
endif()

option(QORU_FUZZ "Build the libFuzzer targets; needs Clang" OFF)
if(QORU_FUZZ)
    # Clang 14 cannot compile coroutines with the check of function types.
    add_compile_options(-O1 -fsanitize=fuzzer-no-link -fno-sanitize=function)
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

set(QT_QML_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml)

# qoru_add_module(<name> URI <uri> [SOURCES ...] [QML ...] [PUBLIC ...] [PRIVATE ...]): the library
# qoru_<name> of a folder that is also a QML module. Whatever links it can import <uri>, which holds the
# QML files and the classes marked QML_ELEMENT. The module's own QML files import it too.
function(qoru_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "SOURCES;QML;PUBLIC;PRIVATE")
    set(target qoru_${name})
    qoru_add_library(${name} SOURCES ${arg_SOURCES} PUBLIC Qt6::Quick ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

    # The generated registration includes the headers by their bare names.
    foreach(source IN LISTS arg_SOURCES)
        get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
        target_include_directories(${target} PRIVATE ${folder})
    endforeach()

    # Views hold no logic worth compiling to C++, and their bytecode builds fastest as one source file.
    set_target_properties(${target} PROPERTIES
        QT_QMLCACHEGEN_ARGUMENTS --only-bytecode UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    qt_add_qml_module(${target} URI ${arg_URI} VERSION 1.0 NO_PLUGIN NO_LINT
        RESOURCE_PREFIX /qt-project.org/imports DEPENDENCIES QtQuick QML_FILES ${arg_QML})
    get_target_property(bytecode ${target} SOURCES)
    list(FILTER bytecode INCLUDE REGEX "/qmlcache/.*_qml\\.cpp$")
    set_property(SOURCE ${bytecode} PROPERTY UNITY_GROUP views)

    # Nothing calls the registration, so the linker is told by its mangled name to keep it.
    string(REPLACE "." "_" registration qml_register_types_${arg_URI})
    string(LENGTH ${registration} length)
    target_link_options(${target} INTERFACE LINKER:--undefined=_Z${length}${registration}v)
endfunction()
