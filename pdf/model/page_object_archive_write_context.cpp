#include "pdf/model/page_object_archive_write_context.h"

#include <exception>
#include <iterator>

#include "pdf/model/page_object_archive.h"

bool CPageObjectArchiveWriteContext::Write(const CPdfiumPageObject* object) {
  if (!object) return false;
  const CPageObjectArchiveWriter::Checkpoint mark = writer_.Mark();
  bool written = false;
  try {
    written = WritePageObject(&writer_, object, &copies_, &map_);
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) writer_.Rewind(mark);
  return written;
}

size_t CPageObjectArchiveWriteContext::AdoptWrittenObjects() {
  size_t moved = 0;
  for (uint32_t number : writer_.TakeWrittenNumbers()) {
    std::unique_ptr<CPdfiumObject> object = copies_.TakeIndirectObject(number);
    if (object && kept_.AddIndirectObject(std::move(object))) ++moved;
  }
  // The map's copies that moved are no longer in the list; the others
  // (of records that failed) are written in full when used again, since
  // the writer remembers none of them.
  for (auto it = map_.begin(); it != map_.end();) {
    it = copies_.GetIndirectObject(it->second) ? std::next(it) : map_.erase(it);
  }
  return moved;
}
