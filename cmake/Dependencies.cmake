# Every dependency is a Debian package installed by scripts/install-deps; nothing is downloaded.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(msgpack CONFIG REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# One name for msgpack whichever config the package ships.
add_library(msgpack_cxx INTERFACE)
target_link_libraries(msgpack_cxx INTERFACE msgpackc-cxx)
target_compile_definitions(msgpack_cxx INTERFACE MSGPACK_NO_BOOST)

# Nagle's algorithm stalls keep-alive requests by about 40 ms each.
target_compile_definitions(PkgConfig::HTTPLIB INTERFACE CPPHTTPLIB_TCP_NODELAY=true)
