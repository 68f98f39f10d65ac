/*
 * Keeps faces in a chosen order and sends both ways of adding through IndexOf, so an existing
 * entry's IsSameFont decides what is a duplicate.
 */
#include "fonts/font_face_list.h"

std::shared_ptr<IFontInfo> CFontFaceList::GetAt(uint64_t index) {
  return index < faces_.size() ? faces_[index] : nullptr;
}

int64_t CFontFaceList::IndexOf(const std::shared_ptr<IFontInfo>& font) {
  for (size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i] && faces_[i]->IsSameFont(font.get())) return static_cast<int64_t>(i);
  }
  return -1;
}

int64_t CFontFaceList::Add(const std::shared_ptr<IFontInfo>& font) {
  int64_t found = IndexOf(font);
  if (found >= 0) return found;
  faces_.push_back(font);
  return static_cast<int64_t>(faces_.size() - 1);
}

int64_t CFontFaceList::InsertAt(uint64_t index, const std::shared_ptr<IFontInfo>& font) {
  int64_t found = IndexOf(font);
  if (found >= 0) return found;
  if (index >= faces_.size()) return Add(font);
  // Entries from this index on move up by one, so positions returned for them earlier no longer
  // hold.
  faces_.insert(faces_.begin() + static_cast<std::ptrdiff_t>(index), font);
  return static_cast<int64_t>(index);
}
