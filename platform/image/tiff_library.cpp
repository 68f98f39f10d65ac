#include "platform/image/tiff_library.h"

#include <tiffio.h>

#include <cstdarg>

#include "platform/sysbase/shared_library.h"

namespace image {
namespace {

sysbase::SharedLibrary& Tiff() {
  static sysbase::SharedLibrary library("libtiff.so.6");
  return library;
}

}  // namespace

sysbase::SharedLibrary& TiffLibrary::Library() { return Tiff(); }

bool TiffLibrary::Available() { return Tiff().Available(); }

bool TiffLibrary::Opened() { return Tiff().Opened(); }

}  // namespace image

// The libtiff functions this library calls, each looking its target up
// once; the field calls with variable arguments go through their va_list
// forms.
#define TIFF_FORWARD(Result, name, parameters, arguments)                     \
  Result name parameters {                                                    \
    static const auto tiffFunction = image::TiffLibrary::Library().Lookup<decltype(&::name)>(#name); \
    if (!tiffFunction) return sysbase::MissingResult<Result>();                   \
    return tiffFunction arguments;                                            \
  }

TIFF_FORWARD(TIFF*, TIFFClientOpenExt,
             (const char* a0, const char* a1, thandle_t a2, TIFFReadWriteProc a3, TIFFReadWriteProc a4, TIFFSeekProc a5,
              TIFFCloseProc a6, TIFFSizeProc a7, TIFFMapFileProc a8, TIFFUnmapFileProc a9, TIFFOpenOptions* opts),
             (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, opts))
TIFF_FORWARD(void, TIFFClose, (TIFF * tif), (tif))
TIFF_FORWARD(uint32_t, TIFFDefaultStripSize, (TIFF * tif, uint32_t request), (tif, request))
TIFF_FORWARD(int, TIFFIsCODECConfigured, (uint16_t a0), (a0))
TIFF_FORWARD(int, TIFFIsTiled, (TIFF * a0), (a0))
TIFF_FORWARD(TIFFOpenOptions*, TIFFOpenOptionsAlloc, (), ())
TIFF_FORWARD(void, TIFFOpenOptionsFree, (TIFFOpenOptions * a0), (a0))
TIFF_FORWARD(void, TIFFOpenOptionsSetErrorHandlerExtR,
             (TIFFOpenOptions * opts, TIFFErrorHandlerExtR handler, void* errorhandler_user_data),
             (opts, handler, errorhandler_user_data))
TIFF_FORWARD(void, TIFFOpenOptionsSetMaxSingleMemAlloc, (TIFFOpenOptions * opts, tmsize_t max_single_mem_alloc),
             (opts, max_single_mem_alloc))
TIFF_FORWARD(void, TIFFOpenOptionsSetWarningHandlerExtR,
             (TIFFOpenOptions * opts, TIFFErrorHandlerExtR handler, void* warnhandler_user_data),
             (opts, handler, warnhandler_user_data))
TIFF_FORWARD(int, TIFFRGBAImageOK, (TIFF * a0, char a1[1024]), (a0, a1))
TIFF_FORWARD(int, TIFFReadRGBAImageOriented, (TIFF * a0, uint32_t a1, uint32_t a2, uint32_t* a3, int a4, int a5),
             (a0, a1, a2, a3, a4, a5))
TIFF_FORWARD(int, TIFFReadScanline, (TIFF * tif, void* buf, uint32_t row, uint16_t sample), (tif, buf, row, sample))
TIFF_FORWARD(uint64_t, TIFFScanlineSize64, (TIFF * tif), (tif))
TIFF_FORWARD(int, TIFFWriteDirectory, (TIFF * a0), (a0))
TIFF_FORWARD(int, TIFFWriteScanline, (TIFF * tif, void* buf, uint32_t row, uint16_t sample), (tif, buf, row, sample))

#undef TIFF_FORWARD

// A field call with variable arguments, passed on to its va_list form.
#define TIFF_FORWARD_FIELDS(name, vaName)                                                         \
  int name(TIFF* tif, uint32_t tag, ...) {                                                        \
    static const auto tiffFunction = image::TiffLibrary::Library().Lookup<decltype(&::vaName)>(#vaName); \
    if (!tiffFunction) return 0;                                                                  \
    va_list arguments;                                                                            \
    va_start(arguments, tag);                                                                     \
    const int result = tiffFunction(tif, tag, arguments);                                         \
    va_end(arguments);                                                                            \
    return result;                                                                                \
  }

TIFF_FORWARD_FIELDS(TIFFGetField, TIFFVGetField)
TIFF_FORWARD_FIELDS(TIFFGetFieldDefaulted, TIFFVGetFieldDefaulted)
TIFF_FORWARD_FIELDS(TIFFSetField, TIFFVSetField)

#undef TIFF_FORWARD_FIELDS
