/*
 * Writes the text and the font properties of one cell run. Each property setter goes through
 * Properties, which creates the "rPr" element once and keeps it, so the setters may come in any
 * order, before or after SetText. Without a run element the property setters do nothing.
 */
#include "writers/xlsx/xlsx_cell_run.h"

#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/enumerations.h"

namespace {

constexpr int32_t kNoUnderlineCode = 12;

}  // namespace

CXlsxCellRun::CXlsxCellRun(std::shared_ptr<sml::CRElt> run) : run_(std::move(run)) {}

sml::CRPrElt* CXlsxCellRun::Properties() {
  if (properties_) return properties_.get();
  if (!run_ || !run_->GetNode()) return nullptr;
  properties_ = run_->AddRPr();
  // The properties precede the text, whichever came first.
  if (XmlNodeRecord* text = run_->FindChild("t"); text && properties_) {
    // When SetText came first, "t" already stands in the run and the new element has to be moved
    // ahead of it; a run without text needs no move.
    run_->InsertChildBefore(text, properties_->GetNode());
  }
  return properties_.get();
}

void CXlsxCellRun::SetText(const std::wstring& text) {
  if (run_) run_->SetT(text.empty() ? std::wstring(L" ") : text, true);
}

void CXlsxCellRun::SetFontName(const std::wstring& name) {
  if (auto* properties = Properties()) properties->SetRFont(name);
}

void CXlsxCellRun::SetFontSize(float points) {
  if (auto* properties = Properties()) properties->SetSz(points);
}

void CXlsxCellRun::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  auto* properties = Properties();
  // AddColor's element, set through a handle rather than a wrapper.
  XmlNodeRecord* color = properties ? properties->AddChild("color", true) : nullptr;
  // The first argument is the alpha byte, so the colour is opaque: pure red is passed as 255, 255,
  // 0, 0.
  if (color) sml::CColor(properties->GetDocument(), color).SetRgb(255, red, green, blue);
}

void CXlsxCellRun::SetBold(uint8_t bold) {
  if (auto* properties = Properties()) properties->SetB(bold != 0);
}

void CXlsxCellRun::SetItalic(uint8_t italic) {
  if (auto* properties = Properties()) properties->SetI(italic != 0);
}

void CXlsxCellRun::SetUnderline(int32_t code) {
  if (auto* properties = Properties()) {
    properties->SetU(code == kNoUnderlineCode ? sml::kUnderlineNone : sml::kUnderlineSingle);
  }
}
