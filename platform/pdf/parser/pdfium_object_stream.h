#pragma once

// CPdfiumObjectStream: the decoded data of an object stream (Type ObjStm;
// any Type but XRef is taken when the stream has N and First) with its
// table of object numbers and offsets, from which the compressed objects
// are parsed. Streams cannot be stored in an object stream, so parsing one
// from it fails.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/object/pdfium_object.h"

class CPdfiumObjectList;
class CPdfiumStream;

class CPdfiumObjectStream {
 public:
  // Decodes `stream` and reads its table. N and First must fit the decoded
  // data (each pair takes at least four bytes before First); pairs whose
  // offset falls outside the data are dropped, and a pair with a damaged
  // token is stepped over. Null when the stream is no object stream, cannot
  // be decoded, or N or First do not fit.
  static std::unique_ptr<CPdfiumObjectStream> Create(const CPdfiumStream& stream);

  // What Create decodes, read from the stream beforehand: its N and First,
  // its filters and its stored (decrypted) bytes.
  struct Source {
    int64_t count = 0;
    int64_t first = 0;
    std::vector<PdfiumFilterSpec> filters;
    std::vector<uint8_t> stored;
  };
  // The first half of Create: false when the stream is no object stream,
  // N or First is missing or negative, or its bytes cannot be read.
  static bool ReadSource(const CPdfiumStream& stream, Source* source);
  // The second half: decodes `source` and reads its table. It reads nothing
  // but `source`, so that streams read on one thread decode on others.
  static std::unique_ptr<CPdfiumObjectStream> Decode(Source source);

  // The objects the table lists, as {object number, offset from First}.
  const std::vector<std::pair<uint32_t, uint32_t>>& GetObjects() const { return objects_; }
  // Position in the table of object `objNum`: `indexHint` when that pair
  // names it, else the first pair that does; -1 when absent.
  int FindObject(uint32_t objNum, uint32_t indexHint) const;
  // Parses object `objNum` (references made against `list`) at its offset,
  // or, when nothing parses there, right after the member before it; null
  // when the stream does not hold it or it does not parse, or is a stream.
  std::unique_ptr<CPdfiumObject> ParseObject(uint32_t objNum, uint32_t indexHint, CPdfiumObjectList* list) const;
  // The kind (1 to 9) of object `objNum`; 0 when it cannot be told.
  uint32_t GetObjectKind(uint32_t objNum, uint32_t indexHint) const;
  // The decoded data from the offset the table gives object `objNum` to
  // the end of the stream; empty when the stream does not hold it.
  std::span<const uint8_t> GetMemberData(uint32_t objNum, uint32_t indexHint) const;
  // The size of the decoded data.
  size_t GetDataSize() const { return data_.size(); }

 private:
  CPdfiumObjectStream() = default;
  // Parses the member at `pos`; *end (optional) gets where parsing stopped.
  std::unique_ptr<CPdfiumObject> ParseMemberAt(int64_t pos, uint32_t objNum, CPdfiumObjectList* list,
                                               int64_t* end) const;

  std::vector<uint8_t> data_;
  uint32_t first_ = 0;
  std::vector<std::pair<uint32_t, uint32_t>> objects_;
};
