#include "pdf/security/pdfa/pdfa_text_object_fixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_face.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_a_fixup.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "pdf/security/pdfa/pdfa_cid_font_fixer.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_true_type_font_fixer.h"
#include "pdf/security/pdfa/pdfa_type1_font_fixer.h"
#include "pdf/security/pdfa/pdfa_type3_font_fixer.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// The match flags the substitution is made with, and those and the option
// bits it runs with here.
constexpr uint32_t kCreateMatchFlags = 0x53a;
constexpr uint32_t kRunMatchFlags = 0x522;
constexpr uint32_t kRunOptionBits = 0x2 | 0x8;
constexpr float kKerningEpsilon = 1.1920929e-07f;
// The least share of the substitute's advance that a source advance must
// have for its positions to be kept.
constexpr float kTrustedWidthShare = 0.3f;

std::unique_ptr<CPdfAFontFixer> MakeFixer(CPdfiumFont* font, CPdfAContentWalker* walker, bool* unsupported) {
  *unsupported = false;
  CPdfAConverter* converter = walker->GetConverter();
  if (font->IsType3Font()) return std::make_unique<CPdfAType3FontFixer>(font, walker);
  if (font->GetFontFileKind() == PdfiumFontFileKind::kNone) return nullptr;
  switch (font->GetFontType()) {
    case PdfiumFontType::kType1:
      return std::make_unique<CPdfAType1FontFixer>(font, converter);
    case PdfiumFontType::kTrueType:
      return std::make_unique<CPdfATrueTypeFontFixer>(font, converter);
    case PdfiumFontType::kCID:
      return std::make_unique<CPdfACidFontFixer>(font, converter);
    default:
      *unsupported = true;
      return nullptr;
  }
}

// Puts the substitution's flags and options back however the run ends.
class CSubstitutionSettings {
 public:
  explicit CSubstitutionSettings(CFontSubstitution* substitution)
      : substitution_(substitution), flags_(substitution->GetMatchFlags()), options_(substitution->GetOptions()) {
    substitution_->SetMatchFlags(kRunMatchFlags);
    substitution_->SetOptions(options_ | kRunOptionBits);
  }
  ~CSubstitutionSettings() {
    substitution_->SetMatchFlags(flags_);
    substitution_->SetOptions(options_);
  }
  CSubstitutionSettings(const CSubstitutionSettings&) = delete;
  CSubstitutionSettings& operator=(const CSubstitutionSettings&) = delete;

 private:
  CFontSubstitution* substitution_;
  uint32_t flags_;
  uint32_t options_;
};

bool IsVertical(const CPdfiumTextObject* text) { return text->GetFont() && text->GetFont()->IsVertWriting(); }

// For each character of `text`, how far the kerning numbers before it
// move it along the writing direction, in text space (0 for none): where
// a TJ array moves text apart (a word gap without a space character, as
// TeX writes them).
std::vector<float> KerningShifts(const CPdfiumTextObject* text) {
  std::vector<float> shifts;
  float pending = 0.0f;
  for (size_t i = 0; i < text->CountItems(); ++i) {
    const CPdfiumTextObject::ItemInfo item = text->GetItemInfo(i);
    if (item.code == CPdfiumTextObject::kCharKerning) {
      pending -= item.x * text->GetFontSize() / 1000.0f;
      continue;
    }
    shifts.push_back(std::fabs(pending) > kKerningEpsilon ? pending : 0.0f);
    pending = 0.0f;
  }
  return shifts;
}

// The offset of each character of `text` along its writing direction,
// in text space, from its glyph positions.
std::vector<float> CharOffsets(const CPdfiumTextObject* text) {
  std::vector<float> offsets;
  const bool vertical = IsVertical(text);
  for (size_t i = 0; i < text->CountChars(); ++i) {
    const CPdfiumTextObject::ItemInfo item = text->GetCharInfo(i);
    offsets.push_back(vertical ? item.y : item.x);
  }
  return offsets;
}

// The text's segments in the run font: a new segment after each character
// that a kerning follows, so the kerning stays at the same boundary.
void SetKerningSegments(CPdfiumTextObject* text, const CPdfiumWideString& runText, IFontInfo* font) {
  std::vector<CPdfiumByteString> strings;
  std::vector<float> kernings;
  const size_t length = runText.GetLength();
  size_t start = 0;
  size_t chars = 0;
  const size_t items = text->CountItems();
  for (size_t i = 0; i < items; ++i) {
    const CPdfiumTextObject::ItemInfo item = text->GetItemInfo(i);
    if (item.code == CPdfiumTextObject::kCharKerning) continue;
    ++chars;
    if (i + 1 >= items) break;
    const CPdfiumTextObject::ItemInfo next = text->GetItemInfo(i + 1);
    if (next.code != CPdfiumTextObject::kCharKerning || std::fabs(next.x) <= kKerningEpsilon) continue;
    const size_t end = std::min(chars, length);
    if (end <= start) continue;
    strings.push_back(font->EncodeText(CPdfiumWideString(runText.c_str() + start, end - start)));
    kernings.push_back(next.x);
    start = end;
  }
  strings.push_back(font->EncodeText(CPdfiumWideString(runText.c_str() + std::min(start, length),
                                                       length - std::min(start, length))));
  text->SetSegments(strings, kernings);
  text->RecalcPositions();
}

bool IsSpaceChar(wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0 || c == 0x3000; }

// One segment per character in the run font, with the kerning between
// them that keeps the text's word boundaries where the source font put
// them although the substitute's widths differ: every word and every
// space starts at its source offset, and a word the substitute makes
// wider is pressed to its source width, the difference spread evenly
// over its characters (no gap opens inside a word). A
// character that a source kerning preceded starts a word too, the
// kerning's gap kept before it. `offsets` are the source offsets of the
// characters, `shifts` the moves of their kernings (KerningShifts) and
// `end` the source advance. False when characters and offsets do not
// pair one to one; the caller then sets the segments another way.
bool SetPlacedSegments(CPdfiumTextObject* text, const CPdfiumWideString& runText, IFontInfo* font,
                       const std::vector<float>& offsets, const std::vector<float>& shifts, float end) {
  const size_t length = runText.GetLength();
  const float size = text->GetFontSize();
  if (length == 0 || offsets.size() != length || shifts.size() != length || std::fabs(size) <= kKerningEpsilon)
    return false;
  std::vector<CPdfiumByteString> strings;
  for (size_t i = 0; i < length; ++i) {
    strings.push_back(font->EncodeText(CPdfiumWideString(runText.c_str() + i, 1)));
    if (strings.back().IsEmpty()) return false;
  }
  std::vector<float> kernings(length - 1, 0.0f);
  text->SetSegments(strings, kernings);
  const float placedEnd = text->RecalcPositions();
  std::vector<float> placed = CharOffsets(text);
  if (placed.size() != length) return false;
  // Source widths far below the substitute's (a font whose widths did not
  // load) say nothing about where the words stand.
  if (std::fabs(end) < kTrustedWidthShare * std::fabs(placedEnd)) return false;
  std::vector<float> source = offsets;
  placed.push_back(placedEnd);
  source.push_back(end);
  // Anchors: the first character, every space and the character after it.
  std::vector<float> target(length + 1, 0.0f);
  size_t anchor = 0;
  while (anchor < length) {
    size_t next = anchor + 1;
    while (next < length && shifts[next] == 0.0f && !IsSpaceChar(runText.c_str()[next]) &&
           !IsSpaceChar(runText.c_str()[next - 1]))
      ++next;
    // The word ends where the next one starts, less the kerning gap.
    const float wordEnd = source[next] - (next < length ? shifts[next] : 0.0f);
    // Only a word the substitute makes wider is pressed together; a
    // narrower one keeps its glyphs' own spacing and ends early.
    // The gaps between its characters take the difference, so that the
    // last glyph ends where the word ended.
    const size_t gaps = next - anchor > 1 ? next - anchor - 1 : 1;
    const float extra = std::min(
        0.0f, ((wordEnd - source[anchor]) - (placed[next] - placed[anchor])) / static_cast<float>(gaps));
    for (size_t i = anchor; i < next; ++i)
      target[i] = source[anchor] + (placed[i] - placed[anchor]) + static_cast<float>(i - anchor) * extra;
    anchor = next;
  }
  // A kerning number k moves what follows by -k * size / 1000 (vertical
  // text runs downwards, so the sign there is the other way).
  const float sign = IsVertical(text) ? -1.0f : 1.0f;
  for (size_t i = 0; i + 1 < length; ++i) {
    const float kerning = ((placed[i + 1] - placed[i]) - (target[i + 1] - target[i])) * 1000.0f / size * sign;
    kernings[i] = std::fabs(kerning) <= 0.5f ? 0.0f : kerning;
  }
  text->SetSegments(strings, kernings);
  text->RecalcPositions();
  return true;
}

// The runs of `text` in the fonts the substitution finds for `font`
// (null: matched as Helvetica, the face viewers show such text in); runs
// without a font are left out. The caller holds the run settings.
std::vector<FontMatchRun> FindRuns(CEngineDocument* document, CFontSubstitution* substitution, CPdfiumFont* font,
                                   const CPdfiumWideString& text) {
  std::shared_ptr<IFontInfo> current;
  if (font) {
    current = CPdfFont::Create(document->GetWeakHandle(), font, true);
  } else {
    std::shared_ptr<CFontFace> standIn = CFontFace::Create();
    standIn->SetFaceName(L"Helvetica");
    current = standIn;
  }
  std::vector<FontMatchRun> runs = substitution->FindMatches(std::wstring(text.c_str(), text.GetLength()), current);
  std::erase_if(runs, [](const FontMatchRun& run) { return !run.face; });
  return runs;
}

}  // namespace

CPdfiumFont* CPdfATextObjectFixer::FindSubstituteFont(CEngineDocument* document, CPdfiumFont* font,
                                                     const CPdfiumWideString& text) {
  const std::shared_ptr<CFontSubstitution> substitution =
      document ? GetFontSubstitution(document, kCreateMatchFlags) : nullptr;
  if (!substitution || text.IsEmpty()) return nullptr;
  CSubstitutionSettings settings(substitution.get());
  const std::vector<FontMatchRun> runs = FindRuns(document, substitution.get(), font, text);
  if (runs.empty()) return nullptr;
  runs.front().face->EncodeText(text);
  return CPdfFont::GetPlatformFont(runs.front().face);
}

bool CPdfATextObjectFixer::Run() {
  CPdfAConverter* converter = walker_ ? walker_->GetConverter() : nullptr;
  if (!converter || !converter->GetDocument() || !walker_->GetList() || !text_) return false;
  // Invisible text (an OCR layer, a search index) is kept like any other:
  // its font is checked or substituted so that it is embedded too. Text
  // whose font cannot be loaded, or is of a kind no fixer knows, is set in
  // substitute fonts from its character codes.
  CPdfiumFont* font = text_->GetFont();
  if (!font) return Substitute();
  bool unsupported = false;
  std::unique_ptr<CPdfAFontFixer> fixer = MakeFixer(font, walker_, &unsupported);
  if (unsupported) return Substitute();
  if (fixer) {
    if (!fixer->Fix() || !fixer->GetVerdict()) return false;
    if (!fixer->GetVerdict()->IsRejected() && fixer->CheckFont(text_)) return true;
  }
  return Substitute();
}

bool CPdfATextObjectFixer::Substitute() {
  CEngineDocument* document = walker_->GetConverter()->GetDocument();
  CPdfiumPageObjects* list = walker_->GetList();
  CTextObjectRef ref(text_);
  CPdfiumWideString whole;
  ref.GetText(&whole, 0, -1);
  if (whole.IsEmpty()) {
    remove_ = 1;
    return true;
  }
  const std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(document, kCreateMatchFlags);
  if (!substitution) return false;
  CSubstitutionSettings settings(substitution.get());
  std::vector<FontMatchRun> runs = FindRuns(document, substitution.get(), text_->GetFont(), whole);
  if (runs.empty()) {
    remove_ = 1;
    return true;
  }
  const PdfiumObjectPosition self = list->Find(text_);
  PdfiumObjectPosition insertAt = self ? CPdfiumPageObjects::GetNextPosition(self) : nullptr;
  for (size_t r = 0; r < runs.size(); ++r) {
    const FontMatchRun& run = runs[r];
    CPdfiumFont* runFont = CPdfFont::GetPlatformFont(run.face);
    if (!runFont) return false;
    CPdfiumTextObject* piece = text_;
    if (r + 1 < runs.size()) {
      const size_t count = run.text.GetLength();
      // A run longer than the object's characters (text that maps to
      // several characters) takes a whole copy.
      if (count < text_->CountChars()) {
        piece = ref.SplitKeepTail(static_cast<int>(count), false);
      } else {
        std::unique_ptr<CPdfiumPageObject> clone = text_->Clone();
        piece = clone && clone->IsText() ? static_cast<CPdfiumTextObject*>(clone.release()) : nullptr;
      }
      if (!piece) return false;
      if (insertAt) {
        list->InsertAfter(insertAt, piece);
      } else {
        list->AddHead(piece);
      }
      inserted_.push_back(piece);
    }
    // Where the characters stand in the source font: a text without a
    // loaded font has no widths to keep.
    const float end = piece->GetFont() ? piece->RecalcPositions() : 0.0f;
    const std::vector<float> offsets = piece->GetFont() ? CharOffsets(piece) : std::vector<float>();
    const std::vector<float> shifts = KerningShifts(piece);
    CPdfiumFont* acquired = AcquireFont(runFont);
    CTextObjectRef(piece).ChangeFont(acquired ? acquired : runFont);
    if (!SetPlacedSegments(piece, run.text, run.face.get(), offsets, shifts, end))
      SetKerningSegments(piece, run.text, run.face.get());
  }
  contentModified_ = 1;
  return true;
}
