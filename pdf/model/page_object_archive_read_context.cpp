/*
 * Runs one reader over a buffer so that consecutive records share an object list and a number map.
 * A record that fails or throws ends the reading for good, and adoption clears the number memories
 * between stretches.
 */
#include "pdf/model/page_object_archive_read_context.h"

#include <exception>
#include <vector>

#include "pdf/model/page_object_archive.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

CPageObjectArchiveReadContext::CPageObjectArchiveReadContext(CPdfiumPageObjects* holder, const uint8_t* data,
                                                             size_t size)
    : reader_(&records_, data, data ? size : 0) {
  reader_.SetHolder(holder);
}

std::unique_ptr<CPdfiumPageObject> CPageObjectArchiveReadContext::Read() {
  if (AtEnd() || !reader_.GetHolder() || !reader_.GetHolder()->GetDocument()) return nullptr;
  std::unique_ptr<CPdfiumPageObject> object;
  try {
    object = ReadPageObject(&reader_, &map_);
  } catch (const std::exception&) {
    object.reset();
  }
  // After a failure the position may lie inside a record, so another read would take field bytes
  // for the start of a new one.
  if (!object) stopped_ = true;
  return object;
}

size_t CPageObjectArchiveReadContext::AdoptReadObjects() {
  std::vector<uint32_t> numbers;
  // The numbers are collected first because taking objects out changes the list being walked.
  records_.ForEachLoaded([&](uint32_t number, const CPdfiumObject*) { numbers.push_back(number); });
  size_t moved = 0;
  for (uint32_t number : numbers) {
    std::unique_ptr<CPdfiumObject> object = records_.TakeIndirectObject(number);
    if (object && kept_.AddIndirectObject(std::move(object))) ++moved;
  }
  map_.clear();
  reader_.ForgetImports();
  return moved;
}
