#pragma once

// CBiffRecord: one BIFF8 record (a 4-byte header, record id and data
// length, then the data). The base class is also the generic record, which
// keeps any record as its raw bytes; the typed records derive from it and
// hold their fields. Records are shared between ordered record lists.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/binary_stream.h"

namespace xls97 {

class CBiffRecord {
 public:
  explicit CBiffRecord(uint16_t id = 0) : id(id) {}
  virtual ~CBiffRecord() = default;

  // Reads header and data at the stream's position; false when the stream
  // is absent, at its end or the header is short. A short data read leaves
  // the missing bytes 0. Typed records read nothing and answer true.
  virtual bool Read(IBinaryStream* stream);
  // Fills typed fields from a generic record of the same id.
  virtual void ParseFrom(const CBiffRecord& generic) { (void)generic; }
  // Writes the record; nothing without a stream.
  virtual void Write(IBinaryStream* stream);
  virtual uint16_t GetType() const { return id; }
  // The bytes Write produces for a fixed-size record; 0 for the others.
  virtual uint32_t GetWrittenSize() const { return 0; }
  virtual bool IsRaw() const { return true; }

  uint16_t id = 0;
  uint16_t length = 0;
  std::vector<uint8_t> data;

 protected:
  // Header (id, body length cut to 16 bits) and body in one write.
  void WriteWithBody(IBinaryStream* stream, const std::vector<uint8_t>& body);
};

using BiffRecordList = std::vector<std::shared_ptr<CBiffRecord>>;

// The first record of `list` with `id` as a T, converting a generic one in
// place through ParseFrom; null when there is none or it is of another
// class.
template <class T>
std::shared_ptr<T> GetTypedRecord(BiffRecordList& list, uint16_t id) {
  for (auto& record : list) {
    if (!record || record->GetType() != id) continue;
    if (record->IsRaw()) {
      auto typed = std::make_shared<T>();
      typed->ParseFrom(*record);
      record = typed;
      return typed;
    }
    return std::dynamic_pointer_cast<T>(record);
  }
  return nullptr;
}

}  // namespace xls97
