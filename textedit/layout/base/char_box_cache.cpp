/*
 * Answers range measures from per-thread boxes held in text space. GetCachedCharBox asks BoxesOf
 * for the whole object's boxes, unites the requested range and maps the result through the
 * caller's matrix once. BoxesOf validates an entry, replaces a stale one and makes room before it
 * measures; chars must follow each insertion and removal, as it decides when room is needed.
 */
#include "textedit/layout/base/char_box_cache.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/build_limits.h"

namespace textedit {

namespace {

// One measured object: what its boxes were computed from, and the boxes.
struct CMeasuredObject {
  const CPdfiumTextObject* object = nullptr;
  std::vector<uint32_t> codes;
  std::vector<float> positions;
  const CPdfiumFont* font = nullptr;
  float size = 0.0f;
  float wordSpace = 0.0f;
  float charSpace = 0.0f;
  std::vector<CPdfiumRect> boxes;
  uint64_t used = 0;

  // The key is an address that a new object may reuse, so what the boxes were computed from is
  // compared too, the cheap fields before the two vectors.
  bool Matches(const CPdfiumTextObject* text) const {
    return object == text && font == text->GetFont() && size == text->GetFontSize() &&
           wordSpace == text->textState.GetWordSpace() && charSpace == text->textState.GetCharSpace() &&
           codes == text->GetCharCodes() && positions == text->GetCharPositions();
  }
};

struct CBoxCache {
  std::unordered_map<const CPdfiumTextObject*, CMeasuredObject> entries;
  // Rises with every BoxesOf call, so no two entries share a used value.
  uint64_t clock = 0;
  size_t chars = 0;  // the boxes held, over all entries

  // Drops the less recently used half of the entries.
  void DropOlderHalf() {
    // With one entry the cut would be its own age and nothing would go, leaving the loop in
    // BoxesOf without end.
    if (entries.size() <= 1) {
      entries.clear();
      chars = 0;
      return;
    }
    std::vector<uint64_t> ages;
    ages.reserve(entries.size());
    for (const auto& [key, entry] : entries) ages.push_back(entry.used);
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(ages.size() / 2), ages.end());
    // With ages 1 to 5 the cut is 3: entries 1 and 2 go, 3 to 5 stay.
    const uint64_t cut = ages[ages.size() / 2];
    std::erase_if(entries, [&](const auto& item) {
      if (item.second.used >= cut) return false;
      chars -= item.second.boxes.size();
      return true;
    });
  }

  // The boxes of the object's characters; null for an object too large to
  // keep.
  const std::vector<CPdfiumRect>* BoxesOf(const CPdfiumTextObject* text, const CPdfiumPageObject* object) {
    ++clock;
    auto found = entries.find(text);
    if (found != entries.end() && found->second.Matches(text)) {
      found->second.used = clock;
      return &found->second.boxes;
    }
    if (found != entries.end()) {
      chars -= found->second.boxes.size();
      entries.erase(found);
    }
    const size_t count = text->GetCharCodes().size();
    if (count > kMaxCachedCharBoxes) return nullptr;
    // Halving by entry count may free few boxes, so it repeats; an empty cache has room, because
    // count was checked against the cap.
    while (!entries.empty() && (entries.size() >= kMaxCachedCharBoxObjects || chars + count > kMaxCachedCharBoxes)) {
      DropOlderHalf();
    }
    CMeasuredObject& slot = entries.emplace(text, CMeasuredObject()).first->second;
    slot.object = text;
    slot.codes = text->GetCharCodes();
    slot.positions = text->GetCharPositions();
    slot.font = text->GetFont();
    slot.size = text->GetFontSize();
    slot.wordSpace = text->textState.GetWordSpace();
    slot.charSpace = text->textState.GetCharSpace();
    // Measuring with the identity keeps the boxes independent of the caller's matrix, so one entry
    // serves every m.
    CTextObjectRef(const_cast<CPdfiumPageObject*>(object)).GetCharBoxes(CPdfiumMatrix(), &slot.boxes);
    chars += slot.boxes.size();
    slot.used = clock;
    return &slot.boxes;
  }
};

}  // namespace

CPdfiumRect GetCachedCharBox(const CPdfiumPageObject* object, int first, int last, const CPdfiumMatrix& m) {
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  if (!text) return CTextObjectRef(const_cast<CPdfiumPageObject*>(object)).GetCharBox(first, last, m);
  thread_local CBoxCache cache;
  const std::vector<CPdfiumRect>* kept = cache.BoxesOf(text, object);
  if (!kept) return CTextObjectRef(const_cast<CPdfiumPageObject*>(object)).GetCharBox(first, last, m);
  const std::vector<CPdfiumRect>& boxes = *kept;
  // The union from `first` (0 when negative) through `last` (at least
  // `first`; the end when negative), as the visit of every box does it.
  const int count = static_cast<int>(boxes.size());
  const int start = std::max(first, 0);
  CPdfiumRect box;
  if (start < count) {
    // With 5 boxes, first -1 and last 2 unite boxes 0 to 2, first 3 and last 1 give box 3 alone,
    // and first 3 with last -1 unites 3 and 4.
    const int end = last >= 0 ? std::min(std::max(last, start), count - 1) : count - 1;
    box = boxes[static_cast<size_t>(start)];
    for (int i = start + 1; i <= end; ++i) box.Union(boxes[static_cast<size_t>(i)]);
  }
  return m.TransformRect(box);
}

}  // namespace textedit
