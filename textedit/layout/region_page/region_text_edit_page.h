#pragma once

// CRegionTextEditPage: the editable text model of one rectangle of a
// page. Before the build, every text object that crosses the rectangle's
// border is cut at it, so that each text object lies wholly inside or
// wholly outside; the model then takes only the objects whose box the
// rectangle contains (edges included). The cuts are made on the page
// before the model exists and are not part of any edit: undo does not
// join the pieces again.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/engine/text_edit_page.h"

class CPdfiumPage;

namespace textedit {

class CRegionTextEditPage : public CTextEditPage {
 public:
  CRegionTextEditPage(CEngineDocument* document, CPdfiumPage* page, const CPdfiumRect& region, uint32_t buildMode);

  // A model under shared ownership with its weak self reference set.
  static std::shared_ptr<CRegionTextEditPage> Create(CEngineDocument* document, CPdfiumPage* page,
                                                     const CPdfiumRect& region, uint32_t buildMode);

  const CPdfiumRect& GetRegion() const { return region_; }

  // Cuts the page's text at the region, then builds the model from the
  // text objects inside it. Always 1, as CTextEditPage::Build.
  int32_t Build();
  // Cuts every text object of two or more characters whose extent meets
  // the region between each pair of neighbouring characters of which one
  // box lies inside the region and the other does not; the pieces follow
  // the object in the page's list.
  static void SplitTextObjectsAtRegion(CRegionTextEditPage* model);
  // True when the region contains the object's box; false for null.
  bool Contains(const CPdfiumPageObject* object) const;

 private:
  CPdfiumRect region_;
};

}  // namespace textedit
