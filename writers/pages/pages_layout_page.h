#pragma once

// CPagesLayoutPage: the builder of one page. Making it moves every part
// of the document to a new page. It keeps the page size (clamped to the
// largest page Pages takes), margins and orientation, reports the size to
// the print information and makes the page's element builders.

#include <cstdint>
#include <memory>

#include "layout/export/stored_page_setup.h"

namespace pages {

class CPagesDocumentModel;
class CPagesLayoutTarget;

class CPagesLayoutPage : public CStoredPageSetup {
 public:
  CPagesLayoutPage(uint32_t number, const std::shared_ptr<CPagesLayoutTarget>& target);

  // The rest of the page setup is stored (CStoredPageSetup).
  void SetPageSize(const LayoutPageSize& size) override;

  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override;
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override;

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  CPagesDocumentModel* model_ = nullptr;
};

}  // namespace pages
