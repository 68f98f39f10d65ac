/*
 * Writes the text of one run, either as plain w:t pieces or as the instruction of an
 * enclosed-character field. AddDocxRun creates the runs in document order, with the field markers
 * around the content run, and returns an object for the content run alone. Properties and text are
 * then both written to that run.
 */
#include "writers/docx/docx_run.h"

#include "writers/docx/docx_run_properties.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/ooxml/xml_text.h"

namespace {

constexpr uint32_t kHintEastAsia = 2;

const wchar_t* EnclosingSymbol(int32_t enclosure) {
  switch (enclosure) {
    case 1:
      return L"\u25CB";
    case 2:
      return L"\u25A1";
    case 3:
      return L"\u25B3";
    case 4:
      return L"\u25C7";
    default:
      return L"";
  }
}

void AddFieldMarker(wml::CRun& run, std::string_view type) {
  AddValueChild(run, "w:fldChar", type, "w:fldCharType");
}

}  // namespace

CDocxRun::CDocxRun(std::shared_ptr<wml::CRun> element, int32_t enclosure)
    : element_(std::move(element)), enclosure_(enclosure) {
  if (element_ && !element_->GetRPr()) element_->AddRPr();
}

std::shared_ptr<IRunProperties> CDocxRun::NewProperties() {
  return std::make_shared<CDocxRunProperties>(shared_from_this());
}

void CDocxRun::SetText(const std::wstring& text, int32_t preserve) {
  if (!element_) return;
  if (enclosure_ == 0) {
    // A soft hyphen is a w:softHyphen of its own, as Word writes it: text
    // search and readers of w:t see the word whole.
    size_t start = 0;
    // "co", a soft hyphen and "op" become a w:t, a w:softHyphen and a w:t. The check on `start`
    // avoids an empty w:t before a leading hyphen or between two adjacent ones.
    for (size_t at = text.find(L'\u00AD'); at != std::wstring::npos; at = text.find(L'\u00AD', start)) {
      if (at > start) element_->AddText(std::wstring_view(text).substr(start, at - start), preserve != 0);
      element_->AddSoftHyphen();
      start = at + 1;
    }
    // Empty text still gets one empty w:t, because `start` is 0; text that ends in a soft hyphen
    // gets none after it.
    if (start < text.size() || start == 0) element_->AddText(std::wstring_view(text).substr(start), preserve != 0);
    return;
  }
  if (auto properties = element_->GetRPr()) properties->SetRFontsHint(kHintEastAsia);
  CXmlNode instruction(element_->GetDocument(), element_->AddChildInOrder("w:instrText", true));
  instruction.SetValue(WideToXmlUtf8(EnclosedCharacterInstruction(enclosure_, text)));
}

std::wstring EnclosedCharacterInstruction(int32_t enclosure, const std::wstring& text) {
  std::wstring instruction = L"eq \\o\\ac(";
  instruction += EnclosingSymbol(enclosure);
  instruction += L',';
  for (wchar_t c : text) {
    // In a circle, the text "a,b" becomes "eq \o\ac(○,a\,b)": the bare comma separates the
    // arguments, the escaped one is text.
    if (c == L'\\' || c == L',' || c == L'(' || c == L')') instruction += L'\\';
    instruction += c;
  }
  instruction += L')';
  return instruction;
}

std::shared_ptr<CDocxRun> AddDocxRun(const std::function<std::shared_ptr<wml::CRun>()>& addRun,
                                     int32_t enclosure) {
  if (enclosure != 0) {
    if (auto begin = addRun()) AddFieldMarker(*begin, "begin");
  }
  // `addRun` appends at each call, so the content run must be requested between the two markers.
  auto content = addRun();
  if (!content) return nullptr;
  if (enclosure != 0) {
    if (auto end = addRun()) AddFieldMarker(*end, "end");
  }
  return std::make_shared<CDocxRun>(std::move(content), enclosure);
}
