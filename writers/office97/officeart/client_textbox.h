#pragma once

// The client text box (0xF00D) of a shape container: in a PowerPoint file a
// flat list of text records of 17 types, in a Word file a body of at most 7
// bytes held raw. Each list entry points at the header that begins its
// record; the recType tells the record's type (TextRecordAs).

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/officeart/interactive_info.h"
#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/style_text_prop.h"
#include "writers/office97/officeart/text_records.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeClientTextbox = 0xF00D;

using TextRecordHolder = std::shared_ptr<OfficeArtRecordHeader>;

struct OfficeArtClientTextbox {
  OfficeArtRecordHeader rh;
  std::vector<TextRecordHolder> records;
  std::vector<uint8_t> rawData;
};

bool IsClientTextboxType(uint16_t type);
bool IsTextRecordType(uint16_t type);
// recVer 15, recInstance 0, recType 0xF00D, recLen 0.
void InitClientTextboxHeader(OfficeArtRecordHeader& header);
// Lenient. CFormatError for a record of another type inside the text box
// and for records that do not end at its recLen.
void ReadClientTextbox(OfficeArtClientTextbox& textbox, const Stream& stream);
void WriteClientTextbox(OfficeArtClientTextbox& textbox, const Stream& stream);
void ReadTextRecord(const Stream& stream, TextRecordHolder& holder);
// Records of a type outside the 17 are skipped.
void WriteTextRecord(const Stream& stream, const TextRecordHolder& record);

// A new text record of type R held by a list entry.
template <typename R>
TextRecordHolder MakeTextRecord(std::shared_ptr<R> record) {
  static_assert(std::is_standard_layout_v<R>);
  return TextRecordHolder(record, &record->rh);
}
// The entry as a record of type R when its recType is `type`, else null.
template <typename R>
std::shared_ptr<R> TextRecordAs(const TextRecordHolder& holder, uint16_t type) {
  static_assert(std::is_standard_layout_v<R>);
  if (!holder || holder->recType != type) return nullptr;
  return std::shared_ptr<R>(holder, reinterpret_cast<R*>(holder.get()));
}

}  // namespace ppt97
