/*
 * Loads a substream as generic records and writes it back, letting derived classes insert their
 * own records. The constructor reads the BOF, then records up to the EOF, which is kept out of the
 * list. Write emits BOF, list and a new EOF, calling WriteAfter behind each record and noting the
 * start and end positions.
 */
#include "writers/office97/xls/biff_substream.h"

#include "writers/office97/xls/biff_bof.h"
#include "writers/office97/xls/biff_eof.h"

namespace xls97 {

namespace {

// A stored substream holds far fewer records; a damaged one stops here.
constexpr size_t kMaxRecords = 100000;

}  // namespace

CBiffSubstream::CBiffSubstream(std::shared_ptr<IBinaryStream> stream) : input(std::move(stream)) {
  if (!input || input->IsEnd()) return;
  auto first = std::make_shared<CBiffBof>();
  // Without a whole BOF, bof stays null and records empty, so IsLoaded answers false.
  if (!first->Read(input.get())) {
    start = end = 0;
    return;
  }
  first->SetBfh(first->Bfh() | CBiffBof::kWinAny);
  bof = first;
  while (records.size() < kMaxRecords) {
    auto record = std::make_shared<CBiffRecord>();
    // Input that ends before an EOF record keeps what was read and leaves eof null.
    if (!record->Read(input.get())) break;
    if (record->id == CBiffEof::kId) {
      eof = std::make_shared<CBiffEof>();
      break;
    }
    records.push_back(std::move(record));
  }
}

CBiffSubstream::~CBiffSubstream() = default;

void CBiffSubstream::Write(const std::shared_ptr<IBinaryStream>& stream) {
  output = stream;
  if (!output) return;
  start = output->Tell();
  if (bof) bof->Write(output.get());
  for (const auto& record : records) {
    if (!record) continue;
    record->Write(output.get());
    WriteAfter(*record, output.get());
  }
  CBiffEof last;
  last.Write(output.get());
  end = output->Tell();
}

std::shared_ptr<CBiffRecord> CBiffSubstream::FindRecord(uint16_t id) const {
  for (const auto& record : records) {
    if (record && record->GetType() == id) return record;
  }
  return nullptr;
}

std::shared_ptr<CBiffRecord> CBiffSubstream::FindAfterRun(uint16_t id) const {
  bool inRun = false;
  for (const auto& record : records) {
    const bool match = record && record->GetType() == id;
    // For types A, A, B and the id of A this returns B. A null entry also ends the run and is
    // returned as null, as is a run that reaches the end of the list.
    if (inRun && !match) return record;
    inRun = inRun || match;
  }
  return nullptr;
}

}  // namespace xls97
