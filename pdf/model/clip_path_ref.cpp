/*
 * Edits the clip of a page object through its slot: reads go straight to it, while a change first
 * asks GetWritable for data it may alter.
 */
#include "pdf/model/clip_path_ref.h"

#include <new>

#include "platform/pdf/page/pdfium_clip_path.h"

bool CClipPathRef::SetPath(int index, const CPdfiumPath& path) {
  if (!slot_) return false;
  try {
    CPdfiumClipPathData* data = slot_->GetWritable();
    const int count = static_cast<int>(data->paths.size());
    if (index >= 0 && index < count) {
      data->paths[static_cast<size_t>(index)].path = path;
      return true;
    }
    CPdfiumClipPathData::Entry entry{path, PdfiumFillMode::kWinding};
    // An index within the paths has been dealt with above. With 3 paths, -1 inserts at the front,
    // and 3 and 9 both append.
    if (index < 0) {
      data->paths.insert(data->paths.begin(), std::move(entry));
    } else {
      data->paths.push_back(std::move(entry));
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CClipPathRef::IsPathEvenOdd(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge number.
  if (!slot_ || index < 0 || static_cast<size_t>(index) >= slot_->GetPathCount()) return false;
  return slot_->GetClipType(static_cast<size_t>(index)) == PdfiumFillMode::kEvenOdd;
}

bool CClipPathRef::SetPathEvenOdd(int index, bool evenOdd) {
  if (!slot_ || index < 0 || static_cast<size_t>(index) >= slot_->GetPathCount()) return false;
  slot_->GetWritable()->paths[static_cast<size_t>(index)].rule =
      evenOdd ? PdfiumFillMode::kEvenOdd : PdfiumFillMode::kWinding;
  return true;
}
