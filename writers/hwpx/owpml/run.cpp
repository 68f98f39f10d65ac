#include "writers/hwpx/owpml/run.h"

namespace hwpx::owpml {

CSecPr CRun::AddSecPr(int32_t width, int32_t height) {
  secPr_ = CSecPr(AddElement("hp:secPr"));
  secPr_.SetDefault(width, height);
  return secPr_;
}

CCtrl CRun::AddCtrl() {
  ctrl_ = CCtrl(AddElement("hp:ctrl"));
  SetDefaultColPr();
  return ctrl_;
}

void CRun::SetDefaultColPr() const {
  if (!ctrl_.IsValid()) return;
  CElement columns = ctrl_.AddColPr();
  columns.SetText("type", "NEWSPAPER");
  columns.SetText("layout", "LEFT");
  columns.SetInt("colCount", 1);
  columns.SetDigit("sameSz", 1);
  columns.SetDigit("sameGap", 0);
}

}  // namespace hwpx::owpml
