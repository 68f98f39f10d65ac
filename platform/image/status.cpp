#include "platform/image/status.h"

namespace image {

const char* StatusText(Status status) {
  switch (status) {
    case Status::kOk: return "ok";
    case Status::kInvalidArgument: return "invalid argument";
    case Status::kTooLarge: return "image too large";
    case Status::kOutOfMemory: return "out of memory";
    case Status::kUnsupported: return "unsupported image";
    case Status::kCorrupt: return "damaged image data";
    case Status::kCodecError: return "encoder error";
    case Status::kIoError: return "file error";
  }
  return "unknown status";
}

}  // namespace image
