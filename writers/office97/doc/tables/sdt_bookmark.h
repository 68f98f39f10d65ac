#pragma once

// CSdtBookmark: the element of the structured-document-tag bookmark table:
// a 24-byte head (item count at 16, closing string length at 20), items of
// a 10-byte head (string length in characters at 8) and a zero-terminated
// UTF-16 string, then the closing zero-terminated string.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

struct CSdtBookmarkItem {
  std::array<uint8_t, 10> head{};
  std::wstring text;
};

struct CSdtBookmark {
  std::array<uint8_t, 24> head{};
  std::vector<CSdtBookmarkItem> items;
  std::wstring closing;
};

// ppt97::CFormatError when a string's length differs from its head's, or
// when the item count cannot fit in the bytes left.
void ReadSdtBookmark(CSdtBookmark& record, const Stream& stream);
// The head with the item count set, each item and the closing string.
void WriteSdtBookmark(CSdtBookmark& record, const Stream& stream);

}  // namespace doc97
