#pragma once

// CStreamFilterList: the filter names of a stream (its Filter name or
// array, references followed), and Flate compression of a stream that has
// no filter.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumDocument;
class CPdfiumStream;

class CStreamFilterList {
 public:
  // Neither is owned; both must outlive the list.
  CStreamFilterList(CPdfiumDocument* document, CPdfiumStream* stream)
      : document_(document), stream_(stream) {}

  // Reads the names again; their count (0 without a stream).
  size_t Load();
  size_t GetCount() const { return names_.size(); }
  // The name at `index`; empty past the end.
  CPdfiumByteString GetAt(size_t index) const;
  bool Contains(std::string_view name) const;

  // Flate-compresses the data of a stream without filter; with
  // `onlyIfSmaller`, only when the result is smaller than the stored data.
  void CompressFlate(bool onlyIfSmaller);

 private:
  std::vector<CPdfiumByteString> names_;
  CPdfiumDocument* document_;
  CPdfiumStream* stream_;
};
