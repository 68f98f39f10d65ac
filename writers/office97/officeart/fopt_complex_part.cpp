/*
 * Turns the variable-length values of drawing properties into typed parts and back. A property id
 * maps to a kind number, the kind to an empty part, and the part then reads or writes its own
 * value. Some parts need the length passed in, while others find their end from the data itself.
 * The array kinds share one template, with a 6-byte head and either full or truncated elements
 * behind it.
 */
#include "writers/office97/officeart/fopt_complex_part.h"

#include <cstring>

namespace officeart {

void CFoptByteStringPart::ReadComplexData(const Stream& stream, int64_t length) {
  if (!stream) return;
  const auto n = static_cast<int32_t>(length);
  if (n < 1) return;
  ppt97::ReadAnsiString(bytes, stream, n);
}

void CFoptByteStringPart::WriteComplexData(const Stream& stream) { ppt97::WriteAnsiString(bytes, stream); }

void CFoptUnicodeStringPart::ReadComplexData(const Stream& stream, int64_t) {
  if (!stream) return;
  text = ppt97::ReadXsz(stream);
}

void CFoptUnicodeStringPart::WriteComplexData(const Stream& stream) {
  if (!stream) return;
  // One unit more than the text, left 0 as the terminator: AB is written as 3 units, or 6 bytes.
  // ReadComplexData passes no length on, so the end has to be in the data.
  std::vector<uint16_t> units(text.size() + 1, 0);
  for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<uint16_t>(text[i]);
  stream->Write(units.data(), 2 * static_cast<int64_t>(units.size()));
}

void CFoptHyperlinkPart::ReadComplexData(const Stream& stream, int64_t length) {
  ReadHyperlinkPayload(payload, stream, length);
}

void CFoptHyperlinkPart::WriteComplexData(const Stream& stream) { WriteHyperlinkPayload(payload, stream); }

void CFoptBytesPart::ReadComplexData(const Stream& stream, int64_t length) {
  if (!stream) return;
  bytes = ppt97::ReadBytes(*stream, static_cast<int32_t>(length));
}

void CFoptBytesPart::WriteComplexData(const Stream& stream) {
  if (stream && !bytes.empty()) stream->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void CFoptBlipPart::ReadComplexData(const Stream& stream, int64_t) { ReadBlip(stream, blip); }

void CFoptBlipPart::WriteComplexData(const Stream& stream) { WriteBlip(stream, blip); }

void CFoptCountedPart::ReadComplexData(const Stream& stream, int64_t) { ReadCountedPayload(payload, stream); }

void CFoptCountedPart::WriteComplexData(const Stream& stream) { WriteCountedPayload(payload, stream); }

namespace {

// Truncated-form values kept within one element.
template <typename Element>
void SetTruncated(Element& element, uint16_t a, uint16_t b) {
  // The two values fill the first 8 bytes as 32-bit words, and bytes past the eighth keep what
  // they held. A 4-byte element packs them: 0x1234 and 0x5678 make 0x56781234. A 2-byte element
  // has room for the first alone.
  if constexpr (sizeof(Element) >= 8) {
    const uint32_t words[2] = {a, b};
    std::memcpy(&element, words, 8);
  } else if constexpr (sizeof(Element) == 4) {
    const uint32_t value = a | (static_cast<uint32_t>(b) << 16);
    std::memcpy(&element, &value, 4);
  } else {
    std::memcpy(&element, &a, 2);
  }
}

// The reverse of SetTruncated, for writing. The low 16 bits of a word are taken, and a 2-byte
// element gives 0 as its second value.
template <typename Element>
void GetTruncated(const Element& element, uint16_t& a, uint16_t& b) {
  if constexpr (sizeof(Element) >= 8) {
    uint32_t words[2];
    std::memcpy(words, &element, 8);
    a = static_cast<uint16_t>(words[0]);
    b = static_cast<uint16_t>(words[1]);
  } else if constexpr (sizeof(Element) == 4) {
    uint32_t value;
    std::memcpy(&value, &element, 4);
    a = static_cast<uint16_t>(value);
    b = static_cast<uint16_t>(value >> 16);
  } else {
    std::memcpy(&a, &element, 2);
    b = 0;
  }
}

}  // namespace

// Reads the head, then chooses by cbElem: full elements, 0 for none stored, or the truncated form;
// another value throws. A length of 0 means that not even a head is there, and the part keeps its
// state.
template <int Kind, typename Element>
void CFoptArrayPart<Kind, Element>::ReadComplexData(const Stream& stream, int64_t length) {
  if (length == 0 || !stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  ppt97::RequireBytes(s, 6);
  s.Read(&nElems, 2);
  s.Read(&nElemsAlloc, 2);
  s.Read(&cbElem, 2);
  if (cbElem == kElementSize) {
    if (nElemsAlloc < nElems) throw CFormatError(start);
    // The size must match the op before anything is sized from the count.
    if (6 + static_cast<int64_t>(nElems) * kElementSize != length) throw CFormatError(start);
    std::vector<Element> read(nElems);
    if (nElems) {
      ppt97::RequireBytes(s, static_cast<int64_t>(nElems) * kElementSize);
      s.Read(read.data(), static_cast<int64_t>(nElems) * kElementSize);
    }
    elements = std::move(read);
  } else if (cbElem == 0) {
    // No elements in the file; the held ones stay.
  } else if (cbElem == kTruncatedArrayElement) {
    // The size does not depend on kElementSize here: 3 elements take 6 + 12 = 18 bytes, even where
    // a full one is 36 bytes long.
    if (6 + 4 * static_cast<int64_t>(nElems) != length) throw CFormatError(start);
    ppt97::RequireBytes(s, 4 * static_cast<int64_t>(nElems));
    std::vector<uint16_t> values(2 * static_cast<size_t>(nElems));
    if (nElems) s.Read(values.data(), 4 * static_cast<int64_t>(nElems));
    elements.resize(nElems, Element{});
    for (size_t i = 0; i < nElems; ++i) SetTruncated(elements[i], values[2 * i], values[2 * i + 1]);
  } else {
    throw CFormatError(start);
  }
  // For a cbElem of 0 this is the one check of the length. Held elements count too, so an empty
  // part accepts just a length of 6.
  if (static_cast<int64_t>(GetComplexSize()) != length) throw CFormatError(start);
}

template <int Kind, typename Element>
void CFoptArrayPart<Kind, Element>::WriteComplexData(const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  // The head goes out as held and is not derived from elements. Whoever changes elements must set
  // these three to match, or the next read finds a count that disagrees with the data.
  const uint16_t head[3] = {nElems, nElemsAlloc, cbElem};
  s.Write(head, 6);
  if (cbElem != kTruncatedArrayElement) {
    if (!elements.empty()) s.Write(elements.data(), static_cast<int64_t>(elements.size()) * kElementSize);
    return;
  }
  if (elements.size() != nElems || nElems == 0) return;
  std::vector<uint16_t> values(2 * elements.size());
  for (size_t i = 0; i < elements.size(); ++i) GetTruncated(elements[i], values[2 * i], values[2 * i + 1]);
  s.Write(values.data(), 2 * static_cast<int64_t>(values.size()));
}

// Has to follow the branches of WriteComplexData. Two 8-byte elements take 22 bytes in full and 14
// truncated; a truncated array whose nElems differs from its elements writes the head alone, so 6.
template <int Kind, typename Element>
uint64_t CFoptArrayPart<Kind, Element>::GetComplexSize() const {
  if (cbElem != kTruncatedArrayElement) return 6 + elements.size() * kElementSize;
  return 6 + (elements.size() == nElems ? 4 * elements.size() : 0);
}

// The template members are defined here and not in the header, so other files can link just these
// instantiations. The first argument is the number from GetComplexKind; it keeps kinds with the
// same element type, such as 4, 8 and 14, apart.
template class CFoptArrayPart<3, uint64_t>;
template class CFoptArrayPart<4, uint32_t>;
template class CFoptArrayPart<7, uint16_t>;
template class CFoptArrayPart<8, uint32_t>;
template class CFoptArrayPart<9, ArrayElementBytes<36>>;
template class CFoptArrayPart<10, uint64_t>;
template class CFoptArrayPart<11, ArrayElementBytes<16>>;
template class CFoptArrayPart<13, uint64_t>;
template class CFoptArrayPart<14, uint32_t>;
template class CFoptArrayPart<15, ArrayElementBytes<12>>;

// Gives 0 for an id without a complex part. A new kind needs a case here and in
// CreateFoptComplexPart, and an array kind also an instantiation above.
int GetComplexKind(uint16_t id) {
  switch (id) {
    case 0x030C: return 1;
    case 0x00C0: case 0x00C5: case 0x0105: case 0x0110: case 0x0187: case 0x01C6: case 0x0380:
    case 0x0381: case 0x038D: case 0x038E: case 0x0397: case 0x039A: case 0x03A5: case 0x0546:
    case 0x0586: case 0x05C6: case 0x0606:
      return 2;
    case 0x0145: case 0x0151: case 0x0383: return 3;
    case 0x03A0: case 0x0508: return 4;
    case 0x0382: return 5;
    case 0x0112: case 0x03A9: return 6;
    case 0x0146: return 7;
    case 0x0152: return 8;
    case 0x0155: return 9;
    case 0x0156: return 10;
    case 0x0157: return 11;
    case 0x010F: case 0x0186: case 0x01C5: case 0x0545: case 0x0585: case 0x05C5: case 0x0605:
      return 12;
    case 0x0197: return 13;
    case 0x01CF: case 0x054F: case 0x058F: case 0x05CF: case 0x060F: return 14;
    case 0x0504: return 15;
    case 0x0700: return 16;
    default: return 0;
  }
}

// Throws for an id of kind 0, so callers that may hold one have to ask GetComplexKind first. The
// result is never null: 0x0700 has kind 16 and gives a counted part.
std::shared_ptr<CFoptComplexPart> CreateFoptComplexPart(uint16_t id) {
  switch (GetComplexKind(id)) {
    case 1: return std::make_shared<CFoptByteStringPart>();
    case 2: return std::make_shared<CFoptUnicodeStringPart>();
    case 3: return std::make_shared<CFoptPointArrayPart>();
    case 4: return std::make_shared<CFoptValueArrayPart>();
    case 5: return std::make_shared<CFoptHyperlinkPart>();
    case 6: return std::make_shared<CFoptBytesPart>();
    case 7: return std::make_shared<CFoptSegmentArrayPart>();
    case 8: return std::make_shared<CFoptDirectionArrayPart>();
    case 9: return std::make_shared<CFoptAdjustHandleArrayPart>();
    case 10: return std::make_shared<CFoptGuideArrayPart>();
    case 11: return std::make_shared<CFoptRectangleArrayPart>();
    case 12: return std::make_shared<CFoptBlipPart>();
    case 13: return std::make_shared<CFoptShadeColorArrayPart>();
    case 14: return std::make_shared<CFoptDashStyleArrayPart>();
    case 15: return std::make_shared<CFoptRelationArrayPart>();
    case 16: return std::make_shared<CFoptCountedPart>();
    default: throw CFormatError();
  }
}

}  // namespace officeart
