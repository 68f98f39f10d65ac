#pragma once

// CLayoutReadingPlugin: the reading side of the iterator route. Opened for
// reading on the conversion's source, it answers the source's page count
// and hands out each page as the layout core lays it out (an iterator
// page of its paragraphs, lines and words), so that the HWPX plug-in on
// the writing side receives the document's content. It writes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/iterator/iterator_plugin.h"

class CLayoutReadingPlugin final : public hwpx_iterator::IIteratorPlugin {
 public:
  // The iterator page of page `number` (from 1); null when it cannot be
  // laid out.
  using PageReader = std::function<std::shared_ptr<hwpx_iterator::CIteratorPage>(uint32_t number)>;

  CLayoutReadingPlugin(int32_t pageCount, PageReader reader);

  hwpx_iterator::IteratorInfoRecord& GetInfo(hwpx_iterator::IteratorInfoRecord& record) override;
  // Reading mode: the page count; any other mode: -1.
  int32_t Open(const std::wstring& path, uint32_t mode) override;
  // 0 with the page; -1 (an empty page stored) when it is not open, the
  // number is out of range or the page cannot be laid out.
  int32_t ReadPage(uint32_t index, std::shared_ptr<hwpx_iterator::CIteratorPage>& page,
                   const hwpx_iterator::IteratorResultFunction& report) override;
  int32_t WritePage(uint32_t index, const std::shared_ptr<hwpx_iterator::CIteratorPage>& page,
                    const hwpx_iterator::IteratorResultFunction& report) override;
  void Close() override { open_ = false; }
  int32_t SetOption(uint32_t, uintptr_t) override { return 0; }
  void Destroy() override;

 private:
  int32_t pageCount_;
  PageReader reader_;
  bool open_ = false;
};
