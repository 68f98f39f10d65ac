/*
 * Draws the text of a watermark source through a content builder and reports which styles the
 * matched fonts lack. DrawArtifactText first lays out the lines, from the last one upwards,
 * because alignment needs the widest line; only then does it write the text runs and, after them,
 * the underlines. LayOutLine splits a line into runs by matched font and changes the shared
 * matcher's flags only for the duration of the match.
 */
#include "hostapi/watermark/artifact_text_drawing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "api/public/pdf_color.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_watermark_source.h"
#include "fonts/font_face.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "hostapi/base/engine_font.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_font_object.h"

namespace {

// The matcher flag that lets the requested font's own glyphs win.
constexpr uint32_t kPreferRequestedFont = 2;
// Used for a source size of exactly 0; a negative size is kept and lays out no text.
constexpr float kDefaultTextSize = 24.0f;

// A stretch of one line set in a single font: `codes` is what the builder draws, `text` the same
// characters as reported to the caller.
struct TextRun {
  PdfRef<IPdfFontObject> font;
  float x = 0;
  float y = 0;
  std::string codes;
  std::wstring text;
};

// One measured line, starting at x 0. The alignment shift is added to its runs later and leaves
// `width` alone; the underline fields are filled in by DrawArtifactText.
struct LineLayout {
  std::vector<TextRun> runs;
  float width = 0;
  float lowestBottom = 0;  // thousandths of the size
  bool underlined = false;
  float underlineY = 0;
};

// The requested font: the source's font object as a document font, else a
// description named by the source's font name and style.
std::shared_ptr<IFontInfo> RequestedFont(CEngineDocument* document, IPdfWatermarkTextSource* source) {
  PdfRef<IPdfFontObject> object(source->GetFont());
  if (CPdfiumFont* platform = object ? GetEngineFont(object.Get()) : nullptr) {
    // When no document font can be made from the object, control falls through to the description
    // by name.
    if (std::shared_ptr<CPdfFont> font = CPdfFont::Create(document->GetWeakHandle(), platform, true)) return font;
  }
  PdfRef<IPdfWideString> name(source->GetFontName());
  const std::wstring family = name ? ReadWideArgument(name.Get()) : std::wstring();
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  if (!face) return nullptr;
  const uint32_t style = source->GetFontStyle();
  face->SetFontType(2);
  // The source gives a single name, so it fills all four name fields; without one they are empty.
  face->SetFamilyName(family);
  face->SetPostScriptName(family);
  face->SetFaceName(family);
  face->SetFullName(family);
  face->SetItalic((style & 2u) != 0);
  face->SetBold((style & 1u) != 0);
  face->SetEmbedded(true);
  return face;
}

// Lays out one line at baseline `y`; records which styles need simulating.
LineLayout LayOutLine(CEngineDocument* document, CFontSubstitution* matcher, const std::shared_ptr<IFontInfo>& font,
                      const std::wstring& line, float size, float y, uint32_t style, SyntheticStyles* styles) {
  LineLayout layout;
  const uint32_t flags = matcher->GetMatchFlags();
  // The matcher is shared, so its flags are put back right after the match. Nothing may return
  // between the two calls.
  matcher->SetMatchFlags(flags | kPreferRequestedFont);
  const std::vector<FontMatchRun> runs = matcher->FindMatches(line, font);
  matcher->SetMatchFlags(flags);
  float x = 0;
  bool anyBox = false;
  for (const FontMatchRun& run : runs) {
    // The kind is checked before the cast. A run whose face is not a PDF font is skipped below and
    // adds neither text nor width.
    auto* pdfFont = run.face && run.face->GetKind() == kFontKindPdfFont ? static_cast<CPdfFont*>(run.face.get())
                                                                        : nullptr;
    CPdfiumFont* platform = pdfFont ? pdfFont->GetPlatformFont() : nullptr;
    if (!platform) continue;
    // One run in a font without the requested style is enough to set the flag for the whole text.
    if ((style & 1u) && !pdfFont->IsBold()) styles->bold = true;
    if ((style & 2u) && !pdfFont->IsItalic()) styles->italic = true;
    TextRun placed;
    placed.font = PdfRef<IPdfFontObject>(CreateFontObject(document, platform, false));
    placed.x = x;
    placed.y = y;
    placed.codes.assign(run.bytes.c_str(), run.bytes.GetLength());
    placed.text = run.text.ToStdWString();
    for (size_t i = 0; i < run.text.GetLength(); ++i) {
      const CPdfiumIntRect box = pdfFont->GetCharBBox(static_cast<uint32_t>(run.text[i]));
      const float bottom = static_cast<float>(box.bottom);
      // The first box sets the value, so a line whose glyphs all stay above the baseline keeps its
      // positive bottom instead of 0.
      layout.lowestBottom = anyBox ? std::min(layout.lowestBottom, bottom) : bottom;
      anyBox = true;
    }
    // The width advances even when no font object could be created, so later runs keep their
    // places.
    x += pdfFont->GetTextWidth(run.text, size);
    if (placed.font) layout.runs.push_back(std::move(placed));
  }
  layout.width = x;
  return layout;
}

}  // namespace

std::vector<std::wstring> SplitArtifactLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (true) {
    // A CR separates lines only when no LF is left ahead; otherwise it is just dropped. "a\r\nb"
    // is cut at the LF, "a\r" loses its CR, and the result is "a" and "b".
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.find(L'\r', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    std::erase_if(line, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    if (end == std::wstring::npos) {
      // Only an empty last line becomes a space, so "a\n" gives "a" and " ", and empty text still
      // gives one line.
      lines.push_back(line.empty() ? std::wstring(L" ") : std::move(line));
      return lines;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
}

SyntheticStyles DrawArtifactText(IPdfContentBuilder* builder, CEngineDocument* document,
                                 const std::shared_ptr<CFontSubstitution>& matcher, IPdfWatermarkTextSource* source,
                                 const std::wstring& text, std::vector<std::wstring>* shown) {
  SyntheticStyles styles;
  if (!builder || !source) return styles;
  if (PdfRef<IPdfColor> color(source->GetColor()); color) {
    PdfRef<IPdfColorSpace> space(color->GetColorSpace());
    const int32_t count = color->GetComponentCount();
    float components[32] = {};
    // The count is checked before GetComponents writes, since the buffer holds 32 values.
    if (space && count > 0 && count <= 32 && color->GetComponents(components)) {
      builder->SetFillColor(space->GetFamily(), components, static_cast<uint32_t>(count));
      // The text is filled but the underline is stroked, so both colours are set.
      builder->SetStrokeColor(space->GetFamily(), components, static_cast<uint32_t>(count));
    }
  }
  const std::shared_ptr<IFontInfo> font = document ? RequestedFont(document, source) : nullptr;
  const float size = source->GetFontSize() == 0.0f ? kDefaultTextSize : source->GetFontSize();
  const uint32_t underline = source->GetUnderlineWidth();
  // The underline setting does not affect the stroke width, which follows the size, but it widens
  // the pitch: size 12 with underline 2 gives width 0.5 and pitch 14.
  const float lineWidth = size / 24.0f;
  if (underline > 0) builder->SetLineWidth(lineWidth);
  const float pitch = size + static_cast<float>(underline);
  const uint32_t style = source->GetFontStyle();

  const std::vector<std::wstring> lines = SplitArtifactLines(text);
  std::vector<LineLayout> layouts;
  for (size_t k = 0; k < lines.size(); ++k) {
    // Counts from the last line, which sits at y 0. Three lines at pitch 14 have baselines 28, 14
    // and 0 from first to last.
    const std::wstring& line = lines[lines.size() - 1 - k];
    const float y = static_cast<float>(k) * pitch;
    // A skipped line still uses up its `k`, so an empty line inside the text leaves a gap of one
    // pitch.
    if (line.empty() || !(size > 0) || !font || !matcher) continue;
    LineLayout layout = LayOutLine(document, matcher.get(), font, line, size, y, style, &styles);
    if (underline > 0) {
      layout.underlined = true;
      // Puts the underline at the lowest glyph bottom of the line: -200 at size 12 is 2.4 below
      // the baseline.
      layout.underlineY = y + layout.lowestBottom / 1000.0f * size;
    }
    layouts.push_back(std::move(layout));
  }
  float widest = 0;
  for (const LineLayout& layout : layouts) widest = std::max(widest, layout.width);
  const uint32_t align = source->GetAlign();
  std::vector<float> shifts;
  for (LineLayout& layout : layouts) {
    const float shift = align == 0 ? (widest - layout.width) / 2 : align == 2 ? widest - layout.width : 0.0f;
    shifts.push_back(shift);
    for (TextRun& run : layout.runs) run.x += shift;
  }
  for (const LineLayout& layout : layouts) {
    for (const TextRun& run : layout.runs) {
      PdfRef<IPdfByteString> codes(NewByteStringFromCString(run.codes));
      // `shown` gets only the runs the builder accepted, in drawing order, so the last line comes
      // first.
      if (builder->AddText(run.font.Get(), codes.Get(), size, run.x, run.y) && shown) shown->push_back(run.text);
    }
  }
  for (size_t i = 0; i < layouts.size(); ++i) {
    const LineLayout& layout = layouts[i];
    if (!layout.underlined) continue;
    // `shifts` runs parallel to `layouts`, so the underline starts where its line was moved to.
    builder->AddLine(shifts[i], layout.underlineY, shifts[i] + layout.width, layout.underlineY);
  }
  return styles;
}
