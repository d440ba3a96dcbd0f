# Every outside library the project links, found once for all folders.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
# ICU's culture data (language names, the locales it knows) and its collation.
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(GTest REQUIRED)
if(CRATELOFT_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
# SDL2_mixer (audio mixing). Debian's libstb (images, Vorbis) has the implementations compiled in:
# link it, define no *_IMPLEMENTATION.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# SDL2_ttf: the interface's text rasteriser.
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# libcurl: the HTTPS client. cpp-httplib: the loopback HTTPS servers of the tests (a shared
# library in Debian; its pkg-config file adds the defines its class layouts depend on).
find_package(CURL REQUIRED)
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
