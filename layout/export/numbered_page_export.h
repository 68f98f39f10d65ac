#pragma once

// CNumberedPageExport: pages exported one after another into one layout
// target, each through a page exporter of its own, with the pictures'
// files numbered on across the pages (the number a page's exporter ends
// at is the next page's first).

#include <cstdint>
#include <memory>
#include <string>

class CLayoutPage;
class ILayoutTarget;

class CNumberedPageExport {
 public:
  // `page` exported into `target`, its pictures' files in `mediaFolder`;
  // false when the exporter fails. The exporter is gone on return.
  bool ExportPage(const std::shared_ptr<ILayoutTarget>& target, const std::wstring& mediaFolder, CLayoutPage* page);

 private:
  uint64_t nextPicture_ = 0;
};
