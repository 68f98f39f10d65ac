/*
 * Answers font queries from the description's own fields, or from the attached program's reader
 * where there is one. Coverage, face handle and name lists call Load first and test the reader
 * afterwards, so a subclass can attach its program on first use. A plain description keeps an
 * empty reader and answers false, null or its own names.
 */
#include "fonts/font_face.h"

#include "fonts/system/wide_text.h"
#include "fonts/system/font_file_reader.h"

namespace {

constexpr uint16_t kNameIdFamily = 1;
constexpr uint16_t kNameIdPostScript = 6;

}  // namespace

std::shared_ptr<CFontFace> CFontFace::Create() { return std::make_shared<CFontFace>(); }

bool CFontFace::CopyFrom(const std::shared_ptr<CFontFace>& destination, const std::shared_ptr<IFontInfo>& source) {
  if (!destination || !source) return false;
  destination->SetFontType(source->GetFontType());
  destination->SetCharset(source->GetCharset());
  const std::wstring faceName = source->GetFaceName();
  destination->SetFaceName(faceName);
  // Replaces only an exact substitute name: family "ChromeSerifMM" with face name "Arial" is
  // copied as "Arial", while any longer name containing it is copied unchanged.
  auto orFaceName = [&](std::wstring name) { return IsMultipleMasterSubstituteName(name) ? faceName : name; };
  destination->SetFamilyName(orFaceName(source->GetFamilyName()));
  destination->SetPostScriptName(orFaceName(source->GetPostScriptName()));
  destination->SetFullName(orFaceName(source->GetFullName()));
  destination->SetEmbedded(source->IsEmbedded());
  destination->SetBold(source->IsBold());
  destination->SetItalic(source->IsItalic());
  destination->SetVertical(source->IsVertical());
  return true;
}

bool CFontFace::CanEncode(uint32_t codePoint) {
  Load();
  if (!reader_) return false;
  for (uint64_t run : reader_->GetCharacterRuns()) {
    const uint64_t start = CharacterRunStart(run);
    // The end is exclusive: start 0x20 and count 3 cover 0x20 to 0x22, not 0x23. The 64-bit start
    // keeps the sum from wrapping at 32 bits.
    if (start <= codePoint && codePoint < start + CharacterRunCount(run)) return true;
  }
  return false;
}

void* CFontFace::GetFaceHandle() {
  Load();
  return reader_ ? reader_->GetFaceHandle() : nullptr;
}

CPdfiumByteString CFontFace::EncodeText(const CPdfiumWideString& text) {
  std::wstring_view view = text.AsView();
  // Without a NUL, find returns npos and substr keeps the whole view.
  view = view.substr(0, view.find(L'\0'));
  return CPdfiumByteString(Utf8FromWide(view));
}

bool CFontFace::IsSameFont(IFontInfo* other) { return other == this || FontInfoEquals(this, other); }

// Uses reader_ unchecked, so callers must have tested it after Load.
std::vector<std::wstring> CFontFace::RecordTexts(uint16_t nameId) {
  std::vector<std::wstring> texts;
  for (const CSfntNameRecord& record : reader_->GetNameRecords(nameId)) texts.push_back(record.text);
  return texts;
}

std::vector<std::wstring> CFontFace::GetFamilyNames() {
  Load();
  // The reader alone decides: if it returns no family records, the list is empty and the fields
  // below are not used.
  if (reader_) return RecordTexts(kNameIdFamily);
  return {GetFamilyName(), GetFaceName()};
}

std::vector<std::wstring> CFontFace::GetPostScriptNames() {
  Load();
  if (reader_) return RecordTexts(kNameIdPostScript);
  return {GetPostScriptName(), GetFaceName()};
}

std::vector<std::wstring> CFontFace::GetStyleWords() {
  std::vector<std::wstring> words;
  if (IsBold()) words.push_back(L"Bold");
  if (IsItalic()) words.push_back(L"Italic");
  return words;
}

bool IsMultipleMasterSubstituteName(const std::wstring& name) {
  static const std::wstring kSpaced = L"Chrome Serif MM";
  static const std::wstring kJoined = L"ChromeSerifMM";
  return name == kSpaced || name == kJoined;
}
