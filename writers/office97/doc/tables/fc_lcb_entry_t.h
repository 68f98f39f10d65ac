#pragma once

// CFcLcbEntryT: the entry of one pair whose structure is an S, read by
// `ReadS` (structure, stream, lcb) and written by `WriteS` (structure,
// stream). Reading seeks to fc, parses a new S and requires the position to
// be fc + lcb afterwards; a pair that reaches past the end of the stream is
// refused before anything is parsed.

#include <cstdint>
#include <memory>

#include "writers/office97/doc/tables/fc_lcb_entry.h"
#include "writers/office97/officeart/format_error.h"

namespace doc97 {

template <typename S, void (*ReadS)(S&, const Stream&, uint32_t), void (*WriteS)(S&, const Stream&)>
class CFcLcbEntryT final : public CFcLcbEntry {
 public:
  using Structure = S;

  void Read(const Stream& table, FcLcb pair) override {
    if (!table || pair.lcb == 0) return;
    if (static_cast<int64_t>(pair.fc) + pair.lcb > table->GetSize()) throw ppt97::CFormatError(pair.fc);
    data = std::make_shared<S>();
    table->Seek(pair.fc, kBinarySeekStart);
    ReadS(*data, table, pair.lcb);
    const int64_t end = table->Tell();
    if (static_cast<uint32_t>(end) != pair.fc + pair.lcb) throw ppt97::CFormatError(end);
    loaded = true;
  }

  FcLcb Write(const Stream& table) override {
    if (!table || !data) return {};
    const int64_t start = table->Tell();
    WriteS(*data, table);
    const int64_t end = table->Tell();
    return {static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)};
  }

  bool IsLoaded() const override { return loaded; }

  bool loaded = false;
  std::shared_ptr<S> data;
};

}  // namespace doc97
