#pragma once

// hp:run: a run of a paragraph, with its character property and content.
// The first run of a page whose size differs from the page before also
// carries the section properties and the column control.

#include <cstdint>

#include "writers/hwpx/owpml/ctrl.h"
#include "writers/hwpx/owpml/curve.h"
#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/pic.h"
#include "writers/hwpx/owpml/sec_pr.h"
#include "writers/hwpx/owpml/t.h"
#include "writers/hwpx/owpml/tbl.h"

namespace hwpx::owpml {

class CRun : public CElement {
 public:
  using CElement::CElement;

  void SetCharPrIDRef(int32_t id) const { SetInt("charPrIDRef", id); }
  // hp:secPr filled for pages of `width` by `height` HWPUNIT.
  CSecPr AddSecPr(int32_t width = CSecPr::kLetterWidth, int32_t height = CSecPr::kLetterHeight);
  // hp:ctrl with the one-column hp:colPr.
  CCtrl AddCtrl();
  CT AddT() const { return CT(AddElement("hp:t")); }
  CTbl AddTbl() const { return CTbl(AddElement("hp:tbl")); }
  CPic AddPic() const { return CPic(AddElement("hp:pic")); }
  CCurve AddCurve() const { return CCurve(AddElement("hp:curve")); }
  // Writes the column definition into the hp:ctrl added last.
  void SetDefaultColPr() const;

 private:
  CSecPr secPr_;
  CCtrl ctrl_;
};

}  // namespace hwpx::owpml
