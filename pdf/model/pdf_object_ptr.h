#pragma once

// PdfObjectPtr: holds a platform object that may or may not belong to the
// holder. A direct, free-standing object is destroyed with the holder; an
// indirect object (owned by its object list) or an object that has been
// stored in a container is only pointed at. Storing the held object in an
// array or dictionary therefore needs no release: the container adopts it
// and the holder lets go on its own.

#include <memory>

#include "platform/pdf/object/pdfium_object.h"

struct PdfObjectReleaser {
  void operator()(CPdfiumObject* object) const {
    if (object) object->Release();
  }
};

using PdfObjectPtr = std::unique_ptr<CPdfiumObject, PdfObjectReleaser>;

// A holder for a freshly made direct object.
template <typename T>
PdfObjectPtr MakePdfObjectPtr(std::unique_ptr<T> object) {
  return PdfObjectPtr(object.release());
}
