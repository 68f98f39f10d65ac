#include "convert/layout_reading_plugin.h"

#include <cwchar>

using hwpx_iterator::CIteratorPage;
using hwpx_iterator::IteratorInfoRecord;
using hwpx_iterator::IteratorResultFunction;

CLayoutReadingPlugin::CLayoutReadingPlugin(int32_t pageCount, PageReader reader)
    : pageCount_(pageCount), reader_(std::move(reader)) {}

IteratorInfoRecord& CLayoutReadingPlugin::GetInfo(IteratorInfoRecord& record) {
  record = IteratorInfoRecord();
  std::wcsncpy(record.name, L"PDF", sizeof record.name / sizeof record.name[0] - 1);
  std::wcsncpy(record.extension, L"pdf", sizeof record.extension / sizeof record.extension[0] - 1);
  std::wcsncpy(record.formatName, L"Portable Document Format", sizeof record.formatName / sizeof record.formatName[0] - 1);
  record.capabilities = hwpx_iterator::kIteratorCanRead;
  return record;
}

int32_t CLayoutReadingPlugin::Open(const std::wstring&, uint32_t mode) {
  if (mode != hwpx_iterator::kIteratorRead || pageCount_ < 0) return -1;
  open_ = true;
  return pageCount_;
}

int32_t CLayoutReadingPlugin::ReadPage(uint32_t index, std::shared_ptr<CIteratorPage>& page,
                                       const IteratorResultFunction&) {
  page.reset();
  if (open_ && index >= 1 && index <= static_cast<uint32_t>(pageCount_) && reader_) page = reader_(index);
  if (page) return 0;
  page = std::make_shared<CIteratorPage>();
  return -1;
}

int32_t CLayoutReadingPlugin::WritePage(uint32_t, const std::shared_ptr<CIteratorPage>&,
                                        const IteratorResultFunction&) {
  return hwpx_iterator::kIteratorWrongMode;
}

void CLayoutReadingPlugin::Destroy() {
  Close();
  delete this;
}
