# Every library the project links, found once for all targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(JPEG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# libcurl and SDL2_mixer are opened at run time, with the first transfer and the first audio player
# (engine/platform/CurlLibrary.h, engine/sdl/MixerLibrary.h): the engine compiles against their
# headers and never links them.
add_library(wordframe_curl_headers INTERFACE)
target_include_directories(wordframe_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
add_library(wordframe_mixer_headers INTERFACE)
target_include_directories(wordframe_mixer_headers
  INTERFACE $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
