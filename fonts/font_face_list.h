#pragma once

// CFontFaceList: an ordered list of faces without duplicates (a face the
// same font as an entry is not added again), the candidate lists and face
// sources of font matching.

#include <memory>
#include <vector>

#include "fonts/font_list.h"

class CFontFaceList final : public IFontList {
 public:
  static std::shared_ptr<CFontFaceList> Create() { return std::make_shared<CFontFaceList>(); }

  std::shared_ptr<IFontInfo> GetAt(uint64_t index) override;
  uint64_t GetCount() override { return faces_.size(); }
  // The first entry that is the same font (IsSameFont); empty entries are
  // skipped.
  int64_t IndexOf(const std::shared_ptr<IFontInfo>& font) override;
  // The entry's index when the face is there; else appends it (an empty
  // reference too).
  int64_t Add(const std::shared_ptr<IFontInfo>& font) override;
  // As Add when the face is there or the index is past the end; else
  // inserts before the entry at the index.
  int64_t InsertAt(uint64_t index, const std::shared_ptr<IFontInfo>& font) override;
  uint32_t GetListKind() override { return kFontListFaces; }

 private:
  std::vector<std::shared_ptr<IFontInfo>> faces_;
};
