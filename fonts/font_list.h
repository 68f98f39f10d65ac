#pragma once

// IFontList: the list interface that a document's font collection and the
// plain face lists share. Match strategies turn found faces into answers
// through such a list (their font source): a face list gives faces back
// as they are, a document collection makes document fonts of them.

#include <cstdint>
#include <memory>

#include "fonts/font_info.h"

// List kinds (GetListKind).
enum : uint32_t {
  kFontListDocument = 1,
  kFontListFaces = 2,
};

class IFontList {
 public:
  virtual ~IFontList() = default;

  // The entry at the index; empty past the end.
  virtual std::shared_ptr<IFontInfo> GetAt(uint64_t index) = 0;
  virtual uint64_t GetCount() = 0;
  // The index of the entry that is the same font; -1 when none.
  virtual int64_t IndexOf(const std::shared_ptr<IFontInfo>& font) = 0;
  // Finds or adds the font; its index, -1 when it cannot be added.
  virtual int64_t Add(const std::shared_ptr<IFontInfo>& font) = 0;
  virtual int64_t InsertAt(uint64_t index, const std::shared_ptr<IFontInfo>& font) = 0;
  // kFontListDocument or kFontListFaces.
  virtual uint32_t GetListKind() = 0;
};
