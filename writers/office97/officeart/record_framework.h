#pragma once

// The one record framework of the OfficeArt drawing records and the
// PowerPoint 97 records: the typed record reader and writer, fixed atoms
// moved as one block, the item loop of list-shaped containers, record lists,
// opaque records and the string helpers. Every reader takes the caller's
// stream holder; an empty holder makes it do nothing.
//
// Reading a record: its 8-byte header is read and its recType tested. A
// strict record of another type throws CFormatError (the stream stays after
// the header); a lenient one is left absent (header zeroed) with the stream
// back at the header. Otherwise the body reader runs, and recLen becomes the
// number of body bytes consumed. Writing a record: nothing when its recType
// fails the test; else the header, the body, and the header again with
// recLen patched to the body bytes written.
//
// Lengths and counts read from a file are checked against the bytes left in
// the stream before anything is sized from them.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "api/binary_stream.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_header.h"

namespace ppt97 {

using Stream = std::shared_ptr<IBinaryStream>;

// Bytes between the position and the end of the stream (0 past the end).
int64_t BytesLeft(IBinaryStream& stream);
// Throws CFormatError at the position when fewer than `count` bytes are left.
void RequireBytes(IBinaryStream& stream, int64_t count);
// `count` bytes read into a new vector after RequireBytes; empty for a count
// below 1.
std::vector<uint8_t> ReadBytes(IBinaryStream& stream, int64_t count);
// The recType of the header at the position (0 when fewer than 8 bytes are
// left); the stream stays where it was.
uint16_t PeekRecordType(IBinaryStream& stream);
// The header at the position, all zero where bytes are missing; the stream
// stays where it was.
OfficeArtRecordHeader PeekRecordHeader(IBinaryStream& stream);

namespace detail {
int64_t ReadHeader(IBinaryStream& stream, OfficeArtRecordHeader& header);
void RejectHeader(IBinaryStream& stream, OfficeArtRecordHeader& header, int64_t start, bool strict);
void FinishRead(IBinaryStream& stream, OfficeArtRecordHeader& header, int64_t start);
int64_t BeginWrite(IBinaryStream& stream, const OfficeArtRecordHeader& header);
void FinishWrite(IBinaryStream& stream, OfficeArtRecordHeader& header, int64_t bodyStart);
}  // namespace detail

// Reads one record whose recType satisfies `accept`; `body` reads
// everything after the header.
template <typename Predicate, typename Body>
void ReadRecordMatching(const Stream& stream, OfficeArtRecordHeader& header, Predicate&& accept,
                        Body&& body, bool strict) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = detail::ReadHeader(s, header);
  if (!accept(GetRecordType(header))) {
    detail::RejectHeader(s, header, start, strict);
    return;
  }
  body();
  detail::FinishRead(s, header, start);
}

// Reads one record of recType `type`.
template <typename Body>
void ReadRecord(const Stream& stream, OfficeArtRecordHeader& header, uint16_t type, Body&& body,
                bool strict) {
  ReadRecordMatching(stream, header, [type](uint16_t t) { return t == type; },
                     std::forward<Body>(body), strict);
}

// Writes the record when its recType satisfies `accept`.
template <typename Predicate, typename Body>
void WriteRecordMatching(const Stream& stream, OfficeArtRecordHeader& header, Predicate&& accept,
                         Body&& body) {
  if (!stream || !accept(GetRecordType(header))) return;
  const int64_t bodyStart = detail::BeginWrite(*stream, header);
  body();
  detail::FinishWrite(*stream, header, bodyStart);
}

// Writes the record when its recType is `type`.
template <typename Body>
void WriteRecord(const Stream& stream, OfficeArtRecordHeader& header, uint16_t type, Body&& body) {
  WriteRecordMatching(stream, header, [type](uint16_t t) { return t == type; },
                      std::forward<Body>(body));
}

// Reads header and fixed body (8 + bodySize bytes) as one block at `block`,
// whose first 8 bytes are the header. On another recType: strict throws,
// lenient zeroes the whole block and seeks back. The stored recLen is
// neither consulted nor changed.
void ReadFixedAtom(const Stream& stream, void* block, uint16_t type, uint32_t bodySize, bool strict);
// Writes the block when its recType is `type`, with recLen set to bodySize.
void WriteFixedAtom(const Stream& stream, void* block, uint16_t type, uint32_t bodySize);

template <typename Atom>
void ReadFixedAtom(const Stream& stream, Atom& atom, uint16_t type, bool strict) {
  static_assert(std::is_trivially_copyable_v<Atom> && sizeof(Atom) >= 8);
  ReadFixedAtom(stream, &atom, type, static_cast<uint32_t>(sizeof(Atom) - 8), strict);
}
// The overload whose body size is the atom's own.
template <typename Atom>
void WriteFixedAtom(const Stream& stream, Atom& atom, uint16_t type) {
  static_assert(std::is_trivially_copyable_v<Atom> && sizeof(Atom) >= 8);
  WriteFixedAtom(stream, &atom, type, static_cast<uint32_t>(sizeof(Atom) - 8));
}

// Calls `item` until exactly `length` bytes have been consumed from the
// position. Length 0 reads nothing and succeeds. CFormatError for a negative
// length, for an item that ends past the length, for an item that consumes
// nothing, and in place of any standard exception of an item (memory
// exhaustion passes through, as do exceptions of other types).
void ReadItemsWithin(const Stream& stream, int32_t length, const std::function<void()>& item);

// Strings. UTF-16 text is held one code unit per wide character.
void ReadAnsiString(std::string& text, const Stream& stream, int32_t count);
void ReadUtf16String(std::wstring& text, const Stream& stream, int32_t count);
void WriteAnsiString(const std::string& text, const Stream& stream);
// The low 16 bits of each element, 2 bytes little-endian.
void WriteUtf16String(const std::wstring& text, const Stream& stream);
// UTF-16 code units for text whose elements may be code points above
// U+FFFF: those become surrogate pairs, the others their low 16 bits.
std::vector<uint16_t> ToUtf16Units(const std::wstring& text);
// The number of UTF-16 code units ToUtf16Units gives.
size_t CountUtf16Units(const std::wstring& text);
// A zero-terminated UTF-16 string at the position: the units up to the
// first zero unit, which is consumed and dropped, or up to the end of the
// stream; one wide character per unit.
std::wstring ReadXsz(const Stream& stream);

// The CString record (0x0FBA): one UTF-16 string without terminator;
// recLen = 2 x characters.
inline constexpr uint16_t kRecTypeCString = 0x0FBA;
struct CString {
  OfficeArtRecordHeader header;
  std::wstring text;
};
void ReadCString(CString& record, const Stream& stream, bool strict);
void WriteCString(CString& record, const Stream& stream);

// A record carried as its header and its body bytes.
struct CRawRecord {
  OfficeArtRecordHeader rh;
  std::vector<uint8_t> data;
};
using OpaqueRecord = CRawRecord;
// recLen bytes (none for recLen below 1 as a signed number) replace data.
void ReadOpaqueRecordBody(CRawRecord& record, const Stream& stream);
void WriteOpaqueRecordBody(CRawRecord& record, const Stream& stream);

// Appends every record that follows while the next header's recType
// satisfies `accept`; `readElement` (stream) returns the new record. An
// element that consumes nothing fails with CFormatError.
template <typename T, typename Predicate, typename Reader>
void ReadRecordList(const Stream& stream, std::vector<std::shared_ptr<T>>& list, Predicate&& accept,
                    Reader&& readElement) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  while (accept(PeekRecordType(s))) {
    const int64_t before = s.Tell();
    list.push_back(readElement(stream));
    if (s.Tell() == before) throw CFormatError(before);
  }
}

// Calls `writeElement` (stream, element) for every element in order.
template <typename T, typename Writer>
void WriteRecordList(const Stream& stream, std::vector<std::shared_ptr<T>>& list,
                     Writer&& writeElement) {
  if (!stream) return;
  for (auto& element : list) writeElement(stream, element);
}

}  // namespace ppt97

// The OfficeArt names of the same mechanism.
namespace officeart {

using ppt97::CFormatError;
using ppt97::CRawRecord;
using ppt97::OfficeArtRecordHeader;
using ppt97::ReadRecordList;
using ppt97::Stream;
using ppt97::WriteRecordList;

template <typename Predicate, typename Body>
void ReadOfficeArtContainer(const Stream& stream, OfficeArtRecordHeader& header, Predicate&& accept,
                            Body&& body, bool strict) {
  if constexpr (std::is_integral_v<std::remove_cvref_t<Predicate>>) {
    ppt97::ReadRecord(stream, header, static_cast<uint16_t>(accept), std::forward<Body>(body), strict);
  } else {
    ppt97::ReadRecordMatching(stream, header, std::forward<Predicate>(accept),
                              std::forward<Body>(body), strict);
  }
}

template <typename Predicate, typename Body>
void WriteOfficeArtContainer(const Stream& stream, OfficeArtRecordHeader& header,
                             Predicate&& accept, Body&& body) {
  if constexpr (std::is_integral_v<std::remove_cvref_t<Predicate>>) {
    ppt97::WriteRecord(stream, header, static_cast<uint16_t>(accept), std::forward<Body>(body));
  } else {
    ppt97::WriteRecordMatching(stream, header, std::forward<Predicate>(accept),
                               std::forward<Body>(body));
  }
}

// Opaque records of any type (secondary property tables, solver rules).
void ReadRawRecord(CRawRecord& record, const Stream& stream, uint16_t type, bool strict);
void WriteRawRecord(CRawRecord& record, const Stream& stream, uint16_t type);

}  // namespace officeart
