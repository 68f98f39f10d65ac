#pragma once

namespace image {

// Outcome of an image-kit operation. Nothing in the kit throws except
// std::bad_alloc from copying an image; every other failure is one of these.
enum class Status {
  kOk = 0,
  kInvalidArgument,  // a null pointer, a size of 0, an unknown depth or format
  kTooLarge,         // above the limits of platform/image/limits.h
  kOutOfMemory,      // an allocation failed
  kUnsupported,      // valid input the kit cannot handle (BMP RLE, a codec libtiff lacks)
  kCorrupt,          // damaged or truncated data
  kCodecError,       // a codec library refused to encode the image
  kIoError,          // a file could not be read or written
};

// A short English text for a status, for logs; never null.
const char* StatusText(Status status);

}  // namespace image
