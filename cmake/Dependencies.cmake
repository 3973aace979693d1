# Third-party code: Debian's packages, and what scripts/setup fetched.

set(QORU_DEPS_DIR ${PROJECT_SOURCE_DIR}/build/deps CACHE PATH "Where scripts/setup puts third-party sources")

find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core DBus Gui HttpServer Network Qml Quick QuickControls2 Test)
find_package(QCoro6 REQUIRED COMPONENTS Coro)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)

if(NOT EXISTS ${QORU_DEPS_DIR}/quickjs/quickjs.c)
    message(FATAL_ERROR "QuickJS is missing from ${QORU_DEPS_DIR}: run scripts/setup")
endif()
file(STRINGS ${QORU_DEPS_DIR}/quickjs/VERSION quickjs_version)
set(quickjs_sources cutils.c dtoa.c libregexp.c libunicode.c quickjs.c)
list(TRANSFORM quickjs_sources PREPEND ${QORU_DEPS_DIR}/quickjs/)
add_library(quickjs STATIC ${quickjs_sources})
target_include_directories(quickjs SYSTEM PUBLIC ${QORU_DEPS_DIR}/quickjs)
target_compile_definitions(quickjs PRIVATE _GNU_SOURCE CONFIG_VERSION="${quickjs_version}")
target_compile_options(quickjs PRIVATE -O2 -fwrapv -w -fno-sanitize=undefined)
target_link_libraries(quickjs PRIVATE m)
