#pragma once

// The complex parts of shape property entries whose fComplex bit is set:
// strings, byte strings, byte vectors, pictures, payloads and IMsoArrays,
// kept at the entry's index in the property list. The kind numbers and the
// ids each kind serves are fixed; CreateFoptComplexPart picks the class.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/complex_payloads.h"
#include "writers/office97/officeart/record_framework.h"

namespace officeart {

class CFoptComplexPart {
 public:
  virtual ~CFoptComplexPart() = default;
  virtual int GetKind() const = 0;
  // `length` is the entry's op as a signed 32-bit number.
  virtual void ReadComplexData(const Stream& stream, int64_t length) = 0;
  virtual void WriteComplexData(const Stream& stream) = 0;
  // The bytes WriteComplexData writes; the table writer stores it in the op.
  virtual uint64_t GetComplexSize() const = 0;
};

// Kind 1: a byte string; a length below 1 reads nothing and keeps it.
class CFoptByteStringPart final : public CFoptComplexPart {
 public:
  int GetKind() const override { return 1; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override { return bytes.size(); }
  std::string bytes;
};

// Kind 2: 16-bit units up to a zero unit, whatever the op says; written as
// each character's low 16 bits and a zero unit.
class CFoptUnicodeStringPart final : public CFoptComplexPart {
 public:
  int GetKind() const override { return 2; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override { return 2 * text.size() + 2; }
  std::wstring text;
};

// Kind 5: the hyperlink payload.
class CFoptHyperlinkPart final : public CFoptComplexPart {
 public:
  int GetKind() const override { return 5; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override { return GetHyperlinkPayloadSize(payload); }
  CHyperlinkPayload payload;
};

// Kind 6: a byte vector; a length below 1 empties it.
class CFoptBytesPart final : public CFoptComplexPart {
 public:
  int GetKind() const override { return 6; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override { return bytes.size(); }
  std::vector<uint8_t> bytes;
};

// Kind 12: the BLIP record that follows, if the next record is one.
class CFoptBlipPart final : public CFoptComplexPart {
 public:
  int GetKind() const override { return 12; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override { return blip ? blip->GetRecordSize() : 0; }
  std::shared_ptr<CBStoreFileBlock> blip;
};

// Kind 16: the counted payload.
class CFoptCountedPart final : public CFoptComplexPart {
 public:
  int GetKind() const override { return 16; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override { return 20 + payload.bytes.size(); }
  CCountedPayload payload;
};

// Fixed-size array elements without a native integer type.
template <size_t N>
struct ArrayElementBytes {
  uint8_t bytes[N];
};

inline constexpr uint16_t kTruncatedArrayElement = 0xFFF0;

// An IMsoArray: nElems, nElemsAlloc, cbElem (2 bytes each), then the
// elements, in the natural form (cbElem = the element size; each element as
// its bytes) or the truncated form (cbElem 0xFFF0; each element as two
// 16-bit values a and b). In memory a truncated element of 8 bytes or more
// holds a and b zero-extended in its first two 32-bit words; a 4-byte
// element holds a in its low and b in its high half, a 2-byte element a
// alone (b is written back as 0).
template <int Kind, typename Element>
class CFoptArrayPart final : public CFoptComplexPart {
 public:
  static constexpr uint16_t kElementSize = sizeof(Element);

  int GetKind() const override { return Kind; }
  void ReadComplexData(const Stream& stream, int64_t length) override;
  void WriteComplexData(const Stream& stream) override;
  uint64_t GetComplexSize() const override;

  uint16_t nElems = 0;
  uint16_t nElemsAlloc = 0;
  uint16_t cbElem = kElementSize;
  std::vector<Element> elements;
};

// Points: x in the low and y in the high 32 bits.
using CFoptPointArrayPart = CFoptArrayPart<3, uint64_t>;
using CFoptValueArrayPart = CFoptArrayPart<4, uint32_t>;
using CFoptSegmentArrayPart = CFoptArrayPart<7, uint16_t>;
using CFoptDirectionArrayPart = CFoptArrayPart<8, uint32_t>;
using CFoptAdjustHandleArrayPart = CFoptArrayPart<9, ArrayElementBytes<36>>;
using CFoptGuideArrayPart = CFoptArrayPart<10, uint64_t>;
using CFoptRectangleArrayPart = CFoptArrayPart<11, ArrayElementBytes<16>>;
using CFoptShadeColorArrayPart = CFoptArrayPart<13, uint64_t>;
using CFoptDashStyleArrayPart = CFoptArrayPart<14, uint32_t>;
using CFoptRelationArrayPart = CFoptArrayPart<15, ArrayElementBytes<12>>;

// The kind of complex part an id carries (0 when none: such an id may not
// carry fComplex).
int GetComplexKind(uint16_t id);
// A new empty part of the id's kind; CFormatError for an id without one.
std::shared_ptr<CFoptComplexPart> CreateFoptComplexPart(uint16_t id);

}  // namespace officeart
