#include "pdf/security/pdfa/pdfa_text_object_fixer.h"

#include <cmath>
#include <memory>
#include <string>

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

// The text's segments in the run font: a new segment after each character
// that a kerning follows, so the kerning stays at the same boundary.
void SetRunSegments(CPdfiumTextObject* text, const CPdfiumWideString& runText, IFontInfo* font) {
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

}  // namespace

bool CPdfATextObjectFixer::Run() {
  CPdfAConverter* converter = walker_ ? walker_->GetConverter() : nullptr;
  if (!converter || !converter->GetDocument() || !walker_->GetList() || !text_) return false;
  CPdfiumFont* font = text_->GetFont();
  if (!font) return false;
  if (text_->textState.GetRenderMode() == PdfiumTextRenderMode::kInvisible) {
    remove_ = 1;
    return true;
  }
  bool unsupported = false;
  std::unique_ptr<CPdfAFontFixer> fixer = MakeFixer(font, walker_, &unsupported);
  if (unsupported) return false;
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
  const std::shared_ptr<CPdfFont> current = CPdfFont::Create(document->GetWeakHandle(), text_->GetFont(), true);
  std::vector<FontMatchRun> runs = substitution->FindMatches(std::wstring(whole.c_str(), whole.GetLength()), current);
  std::erase_if(runs, [](const FontMatchRun& run) { return !run.face; });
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
    CPdfiumFont* acquired = AcquireFont(runFont);
    CTextObjectRef(piece).ChangeFont(acquired ? acquired : runFont);
    SetRunSegments(piece, run.text, run.face.get());
  }
  contentModified_ = 1;
  return true;
}
