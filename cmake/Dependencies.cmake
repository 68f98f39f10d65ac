# Third-party libraries, all from Debian packages (see tools/setup/packages.txt).
# Folders link them PRIVATE so that their headers stay inside .cpp files.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(HOGWEED REQUIRED IMPORTED_TARGET hogweed)
find_library(GMP_LIBRARY gmp REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)
pkg_check_modules(EXEMPI REQUIRED IMPORTED_TARGET exempi-2.0)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)

# cairo's headers without its library: platform/raster opens libcairo when
# the first drawing call needs it (sysbase::SharedLibrary).
add_library(vantrel_ext_cairo_headers INTERFACE)
target_include_directories(vantrel_ext_cairo_headers SYSTEM INTERFACE ${CAIRO_INCLUDE_DIRS})
# The same for HarfBuzz (platform/sfnt) and libtiff (platform/image).
add_library(vantrel_ext_harfbuzz_headers INTERFACE)
target_include_directories(vantrel_ext_harfbuzz_headers SYSTEM INTERFACE ${HARFBUZZ_INCLUDE_DIRS})
add_library(vantrel_ext_tiff_headers INTERFACE)
target_include_directories(vantrel_ext_tiff_headers SYSTEM INTERFACE ${TIFF_INCLUDE_DIRS})

find_library(JBIG2DEC_LIBRARY jbig2dec REQUIRED)
add_library(vantrel_ext_jbig2dec INTERFACE)
target_link_libraries(vantrel_ext_jbig2dec INTERFACE ${JBIG2DEC_LIBRARY})

find_library(GIF_LIBRARY gif REQUIRED)
add_library(vantrel_ext_gif INTERFACE)
target_link_libraries(vantrel_ext_gif INTERFACE ${GIF_LIBRARY})

# rapidxml is header-only.
find_path(RAPIDXML_INCLUDE_DIR rapidxml/rapidxml.hpp REQUIRED)
add_library(vantrel_ext_rapidxml INTERFACE)
target_include_directories(vantrel_ext_rapidxml SYSTEM INTERFACE ${RAPIDXML_INCLUDE_DIR})

if(VANTREL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VANTREL_BENCH)
  find_package(benchmark QUIET)
endif()
