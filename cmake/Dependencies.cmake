# Every dependency comes from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(Swish::bullet ALIAS PkgConfig::BULLET)

# The build-time tools need only the engine and assets layers (Bullet, glm,
# stb): a cross build's tools build finds nothing more for the build machine.
if(NOT SWISH_TOOLS_ONLY)
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer)
  pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  add_library(Swish::pugixml ALIAS PkgConfig::PUGIXML)
  add_library(Swish::sdl2 ALIAS PkgConfig::SDL2)
  add_library(Swish::gles ALIAS PkgConfig::GLES)
  add_library(Swish::fontconfig ALIAS PkgConfig::FONTCONFIG)
endif()

# glm is header-only; Debian ships a CMake config for it.
find_package(glm REQUIRED)
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()

find_path(STB_INCLUDE_DIR stb/stb_image_write.h REQUIRED)
