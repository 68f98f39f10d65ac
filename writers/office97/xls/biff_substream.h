#pragma once

// CBiffSubstream: one substream of the Workbook stream (BOF, records, EOF),
// parsed from an input stream's position into generic records and written
// back in order. Parsing sets fWinAny in the BOF. CBiffGlobals and
// CBiffSheet put their own records in while writing.

#include <cstdint>
#include <memory>

#include "writers/office97/xls/biff_record.h"

namespace xls97 {

class CBiffBof;
class CBiffEof;

class CBiffSubstream {
 public:
  // Reads from `input`'s position up to the EOF record (or the end).
  explicit CBiffSubstream(std::shared_ptr<IBinaryStream> input);
  virtual ~CBiffSubstream();
  CBiffSubstream(const CBiffSubstream&) = delete;
  CBiffSubstream& operator=(const CBiffSubstream&) = delete;

  void Write(const std::shared_ptr<IBinaryStream>& output);

  std::shared_ptr<CBiffRecord> FindRecord(uint16_t id) const;
  // The first record after a run of records with `id`; null without one.
  std::shared_ptr<CBiffRecord> FindAfterRun(uint16_t id) const;
  // Whether the BOF was read whole.
  bool IsLoaded() const { return bof != nullptr; }

  std::shared_ptr<IBinaryStream> input;
  std::shared_ptr<IBinaryStream> output;
  BiffRecordList records;
  std::shared_ptr<CBiffBof> bof;
  std::shared_ptr<CBiffEof> eof;
  int64_t start = 0;
  int64_t end = 0;

 protected:
  // Writes what belongs after `record` (called for each listed record).
  virtual void WriteAfter(const CBiffRecord& record, IBinaryStream* stream) {
    (void)record;
    (void)stream;
  }
};

}  // namespace xls97
