/*
 * Builds an editable text model for one rectangle of a page. The constructor only stores the area.
 * Build turns it into a region model, hands that to the CPdfTextPage base, applies the options and
 * then runs the layout. Failures and exceptions end as a false result.
 */
#include "hostapi/text/pdf_new_text_page.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/region_page/region_text_edit_page.h"

namespace {

// The private id of the area text page (a type test: nothing is handed out).
constexpr PdfInterfaceId kNewTextPageId = {
    0x7A3D51C2, 0x0E94, 0x4B6F, {0x8C, 0x27, 0x5D, 0x11, 0xA0, 0x63, 0xF4, 0x9E}};

}  // namespace

CPdfNewTextPage::CPdfNewTextPage(CEngineDocument* document, CPdfiumPage* page, const PdfRect& area)
    : CPdfTextPage(document, page), area_(area) {}

bool CPdfNewTextPage::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kNewTextPageId) return true;
  return CPdfTextPage::QueryInterface(id, out);
}

bool CPdfNewTextPage::Build(uint32_t mode, IPdfTextPageOptions* options) {
  try {
    if (!GetPlatformPage() || !GetDocument()) {
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return false;
    }
    CPdfiumRect region = CPdfiumRect::FromLRBT(area_.left, area_.right, area_.bottom, area_.top);
    // The area's edges may arrive swapped: left 200 with right 50 becomes left 50 with right 200.
    region.Normalize();
    auto model = textedit::CRegionTextEditPage::Create(GetDocument(), GetPlatformPage(), region, mode);
    model->SetBuildMode(mode);
    // The base takes the model before the options are applied and Build runs, so both work on the
    // page's current model.
    TakeModel(model);
    ApplyOptions(options);
    return BuildDone(model->Build() != 0);
  } catch (...) {
    BuildThrew();
  }
  return false;
}

IPdfTextPage* CreateNewTextPage(CEngineDocument* document, CPdfiumPage* page, const PdfRect& area) {
  IPdfTextPage* made = nullptr;
  try {
    made = new (std::nothrow) CPdfNewTextPage(document, page, area);
  } catch (const std::bad_alloc&) {
    made = nullptr;
  }
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}
