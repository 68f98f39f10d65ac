#include "platform/pdf/font/pdfium_type3_font.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_cmap_tokenizer.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

std::atomic<PdfiumType3FormLoader> g_formLoader{nullptr};

// Numbers read before d0 or d1; the operator comes first in a glyph
// procedure, so a few tokens suffice.
constexpr int kMaxMetricTokens = 16;

bool ParseNumber(const std::string& text, float* value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, *value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

CPdfiumIntRect ToIntRect(CPdfiumRect rect) {
  rect.Normalize();
  return {PdfiumRound(rect.left), PdfiumRound(rect.right), PdfiumRound(rect.bottom), PdfiumRound(rect.top)};
}

}  // namespace

CPdfiumType3Font::~CPdfiumType3Font() = default;

void CPdfiumType3Font::SetFormLoader(PdfiumType3FormLoader loader) { g_formLoader.store(loader); }

bool CPdfiumType3Font::Load() {
  if (const CPdfiumArray* matrix = fontDict_->GetArrayFor("FontMatrix"); matrix && matrix->GetCount() >= 6) {
    CPdfiumMatrix read = matrix->GetMatrix();
    bool finite = std::isfinite(read.a) && std::isfinite(read.b) && std::isfinite(read.c) && std::isfinite(read.d) &&
                  std::isfinite(read.e) && std::isfinite(read.f);
    if (finite && read.a * read.d - read.b * read.c != 0.0f) fontMatrix_ = read;
  }
  resources_ = fontDict_->GetDictFor("Resources");
  charProcs_ = fontDict_->GetDictFor("CharProcs");
  LoadFontDescriptor(fontDict_->GetDictFor("FontDescriptor"));
  // The glyph-space box, in thousandths of text space.
  if (const CPdfiumArray* box = fontDict_->GetArrayFor("FontBBox"); box && box->GetCount() >= 4) {
    CPdfiumRect rect = fontMatrix_.TransformRect(box->GetRect());
    rect = CPdfiumRect::FromLRBT(rect.left * 1000, rect.right * 1000, rect.bottom * 1000, rect.top * 1000);
    fontBBox_ = ToIntRect(rect);
    hasFontBBox_ = true;
  }
  if (!hasAscent_) ascent_ = fontBBox_.top;
  if (!hasDescent_) descent_ = fontBBox_.bottom;
  LoadSimpleFont(PdfiumBaseEncoding::kBuiltin);
  return true;
}

float CPdfiumType3Font::ScaleWidth(float width) const { return width * fontMatrix_.a * 1000.0f; }

void CPdfiumType3Font::ReadGlyphMetrics(CPdfiumType3Char* glyph, uint8_t code) const {
  std::vector<uint8_t> data;
  glyph->SetWidth(widths_[code] >= 0 ? widths_[code] : 0);
  if (!glyph->GetCharProc()->GetDecodedData(pdfium_font_limits::kMaxGlyphStreamBytes, &data)) return;
  CPdfiumCMapTokenizer tokens(data);
  std::vector<float> numbers;
  for (int i = 0; i < kMaxMetricTokens; ++i) {
    PdfiumCMapToken token = tokens.Next();
    float value = 0;
    if (token.type == PdfiumCMapTokenType::kNumber && ParseNumber(token.value, &value)) {
      numbers.push_back(value);
      continue;
    }
    bool d0 = token.IsKeyword("d0") && numbers.size() >= 2;
    bool d1 = token.IsKeyword("d1") && numbers.size() >= 6;
    if (!d0 && !d1) return;
    size_t at = numbers.size() - (d0 ? 2 : 6);
    if (widths_[code] < 0) {
      CPdfiumPoint advance = fontMatrix_.TransformVector({numbers[at], numbers[at + 1]});
      glyph->SetWidth(PdfiumRound(advance.x * 1000.0f));
    }
    glyph->SetColored(d0);
    if (d1) {
      CPdfiumRect box = fontMatrix_.TransformRect(
          CPdfiumRect::FromPdfArray(numbers[at + 2], numbers[at + 3], numbers[at + 4], numbers[at + 5]));
      glyph->SetBBox(ToIntRect(CPdfiumRect::FromLRBT(box.left * 1000, box.right * 1000, box.bottom * 1000,
                                                     box.top * 1000)));
    }
    return;
  }
}

CPdfiumType3Char* CPdfiumType3Font::LoadChar(uint32_t code, int level) {
  if (code > 255 || level < 0 || level >= pdfium_limits::kMaxFormNesting) return nullptr;
  auto found = chars_.find(code);
  if (found != chars_.end()) return found->second.get();
  if (loading_.count(code)) return nullptr;

  const std::string& name = encoding_.GetGlyphName(static_cast<uint8_t>(code));
  CPdfiumStream* proc = charProcs_ && !name.empty() ? charProcs_->GetStreamFor(name) : nullptr;
  if (!proc) {
    chars_.emplace(code, nullptr);
    return nullptr;
  }
  auto glyph = std::make_unique<CPdfiumType3Char>(proc, resources_);
  ReadGlyphMetrics(glyph.get(), static_cast<uint8_t>(code));
  if (PdfiumType3FormLoader loader = g_formLoader.load()) {
    loading_.insert(code);
    std::unique_ptr<IPdfiumType3Form> form = loader(*this, *glyph, level);
    loading_.erase(code);
    glyph->SetForm(std::move(form));
  }
  CPdfiumType3Char* result = glyph.get();
  chars_[code] = std::move(glyph);
  return result;
}

uint32_t CPdfiumType3Font::GlyphFromCharCode(uint32_t code, bool* vertGlyph) {
  if (vertGlyph) *vertGlyph = false;
  return 0;
}

int CPdfiumType3Font::GetCharWidthF(uint32_t code, int level) {
  if (code > 255) return 0;
  if (widths_[code] >= 0) return widths_[code];
  CPdfiumType3Char* glyph = LoadChar(code, level);
  return glyph ? glyph->GetWidth() : 0;
}

int CPdfiumType3Font::GetCharTypeWidth(uint32_t code) {
  CPdfiumType3Char* glyph = LoadChar(code, 0);
  return glyph ? glyph->GetWidth() : 0;
}

CPdfiumIntRect CPdfiumType3Font::GetCharBBox(uint32_t code, int level) {
  CPdfiumType3Char* glyph = LoadChar(code, level);
  return glyph ? glyph->GetBBox() : CPdfiumIntRect();
}
