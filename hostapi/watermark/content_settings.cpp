/*
 * Copies settings between artefact contents and records, in both directions. The functions are
 * layered: the common fields come first, then placement or header/footer fields, then the
 * watermark or Bates extras, and each layer calls the one beneath before adding its own. That
 * order matters where a later layer sets a value again, as Bates does with the start number.
 * Readers mostly leave a record's value alone when the content has nothing usable, so what the
 * record held before the call can survive it.
 */
#include "hostapi/watermark/content_settings.h"

#include <array>
#include <new>
#include <set>
#include <string>

#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/field_texts.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "hostapi/watermark/options/background_content.h"
#include "hostapi/watermark/options/bates_content.h"
#include "hostapi/watermark/options/header_footer_content.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/options/option_strings.h"
#include "hostapi/watermark/options/text_pieces.h"
#include "hostapi/watermark/options/watermark_settings.h"
#include "hostapi/watermark/options/watermark_text_source.h"
#include "hostapi/watermark/page_artifact_element.h"
#include "hostapi/watermark/settings_margins.h"

namespace {

// The content's custom data, for the library's own content classes.
const std::map<std::string, std::string>* CustomDataOf(IPdfArtifactContent* content) {
  // Any other class of content answers null, and ReadCommonContent then leaves the record's custom
  // data as it was.
  if (auto* watermark = dynamic_cast<CWatermarkSettings*>(content)) return &watermark->CustomData();
  if (auto* background = dynamic_cast<CBackgroundContent*>(content)) return &background->CustomData();
  if (auto* headerFooter = dynamic_cast<CHeaderFooterContent*>(content)) return &headerFooter->CustomData();
  if (auto* bates = dynamic_cast<CBatesContent*>(content)) return &bates->CustomData();
  return nullptr;
}

// Without a readable RGB colour, `out` keeps its earlier value. On success alpha becomes 1,
// because only three components are read.
bool ReadColor(IPdfColor* color, SettingsColor* out) {
  float rgb[3] = {0.0f, 0.0f, 0.0f};
  if (!color || !ReadRgbColor(color, rgb)) return false;
  out->r = rgb[0];
  out->g = rgb[1];
  out->b = rgb[2];
  out->a = 1.0f;
  return true;
}

std::wstring WideText(IPdfWideString* text) { return ReadOptionWide(text); }

// The name of a font object; empty when it has none.
std::wstring FontObjectName(IPdfFontObject* font) {
  // The call delivers two style flags along with the name, but they are dropped here; readers take
  // the style from the text source instead.
  bool bold = false;
  bool italic = false;
  PdfRef<IPdfWideString> name(font ? font->GetDisplayStyle(&bold, &italic) : nullptr);
  return WideText(name.Get());
}

// The nine positions in content order (Header, Footer, Waister; left,
// centre, right) and their slot in the record (Header, Waister, Footer).
constexpr std::array<int, 9> kRecordSlot = {0, 1, 2, 6, 7, 8, 3, 4, 5};

// The case numbers are content positions, not record slots, and must match those in
// SetPositionSource. The caller owns the reference returned.
IPdfWatermarkSource* PositionSource(IPdfHeaderFooterContentBase* content, int position) {
  switch (position) {
    case 0: return content->GetHeaderLeft();
    case 1: return content->GetHeaderCenter();
    case 2: return content->GetHeaderRight();
    case 3: return content->GetFooterLeft();
    case 4: return content->GetFooterCenter();
    case 5: return content->GetFooterRight();
    case 6: return content->GetWaisterLeft();
    case 7: return content->GetWaisterCenter();
    default: return content->GetWaisterRight();
  }
}

// The last case takes every number that is not listed, so callers must keep to 0 through 8.
void SetPositionSource(IPdfHeaderFooterContentBase* content, int position, IPdfWatermarkSource* source) {
  switch (position) {
    case 0: content->SetHeaderLeft(source); break;
    case 1: content->SetHeaderCenter(source); break;
    case 2: content->SetHeaderRight(source); break;
    case 3: content->SetFooterLeft(source); break;
    case 4: content->SetFooterCenter(source); break;
    case 5: content->SetFooterRight(source); break;
    case 6: content->SetWaisterLeft(source); break;
    case 7: content->SetWaisterCenter(source); break;
    default: content->SetWaisterRight(source); break;
  }
}

}  // namespace

// Multiplying a margin by this factor gives points: a margin of 2 in unit 1 becomes 144, and 10 in
// unit 5 becomes 120.
float MarginUnitFactor(uint32_t unit) {
  switch (unit) {
    case 1: return 72.0f;
    case 3: return 28.3498f;
    case 4: return 2.83466f;
    case 5: return 12.0f;
    default: return 1.0f;
  }
}

void ReadCommonContent(IPdfArtifactContent* content, CElementSettings* settings) {
  // The range starts as -1 to -1 with both switches off, so the record gets defined values even if
  // the call below fills in nothing.
  int64_t first = -1;
  int64_t end = -1;
  bool even = false;
  bool odd = false;
  content->GetPageRange(&first, &end, &even, &odd);
  settings->pageRange.start = static_cast<int32_t>(first);
  settings->pageRange.end = static_cast<int32_t>(end);
  settings->pageRange.even = even;
  settings->pageRange.odd = odd;
  // Running out of memory here is not reported: the range stored above stays, and the remaining
  // fields are skipped.
  try {
    if (const auto* custom = CustomDataOf(content)) settings->customData = *custom;
    PdfRef<IPdfList> pages(content->GetPages());
    if (pages) {
      // The set is built aside and moved in when complete, so a failure halfway leaves the
      // record's earlier pages in place. A content without a page list leaves them too.
      std::set<int32_t> chosen;
      ForEachListItem(pages.Get(), [&](uint64_t item) { chosen.insert(static_cast<int32_t>(item)); });
      settings->pageRange.pages = std::move(chosen);
    }
  } catch (const std::bad_alloc&) {
  }
}

void ReadWatermarkTextObject(IPdfWatermarkTextSource* source, CElementSettings* settings) {
  SettingsFont& font = settings->font;
  PdfRef<IPdfTextPiece> text(source->GetText());
  // Only a literal piece has a plain string to take. For other pieces, and for an empty literal,
  // font.text keeps its value.
  if (text && text->GetPieceType() == kPdfLiteralTextPiece) {
    PdfRef<IPdfWideString> literal(static_cast<IPdfLiteralTextPiece*>(text.Get())->GetText());
    const std::wstring value = WideText(literal.Get());
    if (!value.empty()) font.text = value;
  }
  font.align = static_cast<int32_t>(source->GetAlign());
  PdfRef<IPdfColor> color(source->GetColor());
  ReadColor(color.Get(), &settings->color);
  PdfRef<IPdfWideString> fontName(source->GetFontName());
  std::wstring name = WideText(fontName.Get());
  PdfRef<IPdfFontObject> fontObject(source->GetFont());
  // The name stored in the source wins; the font object's name is used only when that one is
  // empty.
  if (name.empty() && fontObject) name = FontObjectName(fontObject.Get());
  // With neither a name nor a font object, the record keeps its own font name, style, size and
  // underline. Text, alignment and colour have already been taken by then.
  if (!fontObject && name.empty()) return;
  if (!name.empty()) font.name = name;
  font.style = static_cast<int32_t>(source->GetFontStyle());
  font.size = source->GetFontSize();
  // The width is reduced to a yes or no; its value is not stored in the record by this function.
  font.underline = source->GetUnderlineWidth() != 0;
}

void ReadPlacementContent(IPdfWatermarkContentBase* content, CElementSettings* settings) {
  ReadCommonContent(content, settings);
  settings->opacity = content->GetOpacity();
  settings->scale = content->GetScale();
  settings->rotation = static_cast<int32_t>(content->GetRotation());
  uint32_t unit = 0;
  uint32_t vertical = 0;
  uint32_t horizontal = 0;
  // The two offsets are written straight into the record by the call, while the unit and
  // alignments go through locals and are stored only when it succeeds.
  if (content->GetAlignment(&unit, &vertical, &horizontal, &settings->vertValue, &settings->horizValue)) {
    settings->unit = static_cast<int32_t>(unit);
    // The vertical codes differ on the two sides: 3, 1 and 4 in the content become 0, 1 and 2 in
    // the record. Any other code leaves vertAlign unchanged. WritePlacementContent holds the
    // reverse mapping, so the two must change together.
    if (vertical == 3) settings->vertAlign = 0;
    if (vertical == 1) settings->vertAlign = 1;
    if (vertical == 4) settings->vertAlign = 2;
    // Horizontal codes 0 to 2 are the same on both sides; larger ones are ignored.
    if (horizontal < 3) settings->horizAlign = static_cast<int32_t>(horizontal);
  }
  settings->appearance.onscreen = content->GetOnScreen();
  settings->appearance.onprint = content->GetOnPrint();
  PdfRef<IPdfWatermarkSource> source(content->GetSource());
  // Without a source the record's isText and hasSourceObject stay as they were.
  if (!source) return;
  switch (source->GetSourceType()) {
    case kPdfTextSource:
      settings->isText = true;
      ReadWatermarkTextObject(static_cast<IPdfWatermarkTextSource*>(source.Get()), settings);
      break;
    case kPdfFormSource:
    case kPdfImageSource:
      settings->isText = false;
      // The form or image itself is not copied; the record only notes that one exists.
      settings->hasSourceObject = true;
      break;
    case kPdfPathSource: {
      settings->isText = false;
      // Of a path source only the colour is kept.
      PdfRef<IPdfColor> color(static_cast<IPdfWatermarkPathSource*>(source.Get())->GetColor());
      ReadColor(color.Get(), &settings->color);
      break;
    }
    default:
      break;
  }
}

void ReadWatermarkContent(IPdfWatermarkSettings* content, CElementSettings* settings) {
  ReadPlacementContent(content, settings);
  settings->onTop = content->GetOnTop();
  settings->appearance.fixedprint = content->GetFixedPrint();
  settings->tiled = content->GetTiled();
  settings->xStep = static_cast<int32_t>(content->GetTileXStep());
  settings->yStep = static_cast<int32_t>(content->GetTileYStep());
}

// Reads one position into a new part that the caller owns. Colour and font are shared by all nine
// positions, so each text source overwrites what earlier ones left: with sources at positions 0
// and 4, the size of position 4 remains.
CHeaderFooterPart* ReadPositionTextObject(IPdfWatermarkSource* source, SettingsColor* color, SettingsFont* font) {
  if (!source || source->GetSourceType() != kPdfTextSource) return nullptr;
  auto* text = static_cast<IPdfWatermarkTextSource*>(source);
  PdfRef<IPdfColor> sourceColor(text->GetColor());
  ReadColor(sourceColor.Get(), color);
  font->size = text->GetFontSize();
  PdfRef<IPdfFontObject> fontObject(text->GetFont());
  // The size is taken in any case, but name, style and underline only when the source has a font
  // object.
  if (fontObject) {
    const std::wstring name = FontObjectName(fontObject.Get());
    if (!name.empty()) font->name = name;
    font->style = static_cast<int32_t>(text->GetFontStyle());
    font->underline = text->GetUnderlineWidth() != 0;
  }
  PdfRef<IPdfTextPiece> piece(text->GetText());
  return ConvertPieceToPart(piece.Get());
}

void ReadHeaderFooterContent(IPdfHeaderFooterContentBase* content, CHeaderFooterSettings* settings) {
  ReadCommonContent(content, settings);
  PdfRef<IPdfMargins> margins(content->GetMargins());
  if (margins) {
    // The record holds margins in points, while marginUnit keeps the content's unit. A left margin
    // of 3 in unit 5 is stored as 36, with marginUnit 5.
    const float factor = MarginUnitFactor(margins->GetUnit());
    settings->marginLeft = margins->GetLeft() * factor;
    settings->marginBottom = margins->GetBottom() * factor;
    settings->marginRight = margins->GetRight() * factor;
    settings->marginTop = margins->GetTop() * factor;
    settings->marginUnit = static_cast<int32_t>(margins->GetUnit());
  }
  settings->opacity = content->GetOpacity();
  settings->rotation = static_cast<int32_t>(content->GetRotation());
  settings->appearance.fixedprint = content->GetFixedPrint();
  try {
    // The start number travels as the text of a page item named Offset, which
    // WriteHeaderFooterContent looks up by that name. If memory runs out the item is missing and
    // reading goes on.
    settings->pageItems.push_back(
        MakeFieldItem(1, L"Offset", std::to_string(static_cast<int32_t>(content->GetStartNumber()))));
  } catch (const std::bad_alloc&) {
  }
  for (int position = 0; position < 9; ++position) {
    PdfRef<IPdfWatermarkSource> source(PositionSource(content, position));
    // The content counts footers before waisters and the record the other way round, so position
    // 3, the left footer, goes to slot 6.
    CHeaderFooterPart** slot = &settings->positions[kRecordSlot[position]];
    CHeaderFooterPart* part = ReadPositionTextObject(source.Get(), &settings->color, &settings->font);
    // The slot may still own a part from an earlier read, which must be released before the
    // pointer is overwritten. A position without a text source ends up null.
    ReleasePositionPart(slot);
    *slot = part;
  }
}

void ReadBatesContent(IPdfBatesContent* content, CHeaderFooterSettings* settings) {
  // The shared header/footer fields come first; the caller sets hasBates itself.
  ReadHeaderFooterContent(content, settings);
  CBatesNumbering& bates = settings->bates;
  bates.start = content->GetStartNumber();
  bates.everypage = content->GetEveryPage();
  bates.increment = content->GetIncrement();
  bates.decrement = content->GetDecrement();
  bates.ndigits = content->GetDigitCount();
  PdfRef<IPdfWideString> suffix(content->GetSuffix());
  PdfRef<IPdfWideString> prefix(content->GetPrefix());
  bates.suffix = WideText(suffix.Get());
  bates.prefix = WideText(prefix.Get());
}

void WriteCommonContent(const CElementSettings* settings, IPdfArtifactContent* content) {
  content->SetPageRange(settings->pageRange.start, settings->pageRange.end, settings->pageRange.even,
                        settings->pageRange.odd);
  for (const auto& [key, value] : settings->customData) {
    PdfRef<IPdfByteString> keyText(NewByteStringFromCString(key));
    PdfRef<IPdfByteString> valueText(NewByteStringFromCString(value));
    // A pair is passed on only when both strings could be made; otherwise that key is skipped and
    // the loop goes on.
    if (keyText && valueText) content->SetCustomData(keyText.Get(), valueText.Get());
  }
  try {
    // The record keeps page numbers in 32 bits and the page set takes 64, so they are widened into
    // a temporary set.
    const std::set<int64_t> pages(settings->pageRange.pages.begin(), settings->pageRange.pages.end());
    PdfRef<CPageIndexSet> set(NewPageIndexSet(pages));
    content->SetPages(set.Get());
  } catch (const std::bad_alloc&) {
    // The range was written before this point, so it stands even when no page set can be built.
    content->SetPages(nullptr);
  }
}

void WritePlacementContent(const CElementSettings* settings, IPdfWatermarkContentBase* content) {
  WriteCommonContent(settings, content);
  content->SetOpacity(settings->opacity);
  content->SetScale(settings->scale);
  content->SetRotation(static_cast<uint32_t>(settings->rotation));
  // Reverses the reader's mapping: 2 becomes 4 and 0 becomes 3. Every other value, including an
  // unknown one, is written as 1.
  const uint32_t vertical = settings->vertAlign == 2 ? 4u : settings->vertAlign == 0 ? 3u : 1u;
  const uint32_t horizontal = settings->horizAlign == 2 ? 2u : settings->horizAlign == 0 ? 0u : 1u;
  content->SetAlignment(static_cast<uint32_t>(settings->unit), vertical, horizontal, settings->vertValue,
                        settings->horizValue);
  content->SetOnScreen(settings->appearance.onscreen);
  content->SetOnPrint(settings->appearance.onprint);
}

void WriteWatermarkContent(const CElementSettings* settings, IPdfWatermarkSettings* content) {
  WritePlacementContent(settings, content);
  content->SetOnTop(settings->onTop);
  content->SetFixedPrint(settings->appearance.fixedprint);
  content->SetTiled(settings->tiled);
  content->SetTileXStep(static_cast<uint32_t>(settings->xStep));
  content->SetTileYStep(static_cast<uint32_t>(settings->yStep));
}

// Builds the text source of one position. The part supplies the text, `font` the typeface and
// alignment, and `settings`, when given, the colour. The caller owns the result.
IPdfWatermarkTextSource* BuildPositionTextObject(CPageArtifactElement* element, const CHeaderFooterPart* part,
                                                 const SettingsFont& font, const CElementSettings* settings) {
  if (!part) return nullptr;
  PdfRef<CWatermarkTextSource> source(new (std::nothrow) CWatermarkTextSource);
  if (!source) return nullptr;
  try {
    PdfRef<IPdfTextPiece> piece(ConvertPartToPiece(element, part));
    source->SetText(piece.Get());
    // The font search needs characters to test against. The record's own text is preferred, and a
    // sample made from the part stands in when that is empty.
    const std::wstring lookup = font.text.empty() ? MakeSampleText(part) : font.text;
    if (element) {
      // Bits 1 and 2 of the style are passed as separate flags, so style 3 sets both.
      PdfRef<IPdfFontObject> found(
          element->FindFontForText(font.name, (font.style & 1) != 0, (font.style & 2) != 0, lookup));
      source->SetFont(found.Get());
    }
    source->SetFontSize(font.size);
    source->SetFontStyle(static_cast<uint32_t>(font.style));
    source->SetAlign(static_cast<uint32_t>(font.align));
    if (settings) {
      const float rgb[3] = {settings->color.r, settings->color.g, settings->color.b};
      PdfRef<IPdfColor> color(CreateRgbColor(rgb));
      if (color) source->SetColor(color.Get());
    }
    if (font.underline) source->SetUnderlineWidth(static_cast<uint32_t>(font.underlineStroke.width));
  } catch (const std::bad_alloc&) {
    // PdfRef releases the half-built source on this path, and the position is then written as if
    // it had no part.
    return nullptr;
  }
  // Detach hands the reference over to the caller instead of releasing it on return.
  return source.Detach();
}

void WriteHeaderFooterContent(CPageArtifactElement* element, const CHeaderFooterSettings* settings,
                              IPdfHeaderFooterContentBase* content) {
  WriteCommonContent(settings, content);
  // The constructor takes right, left, bottom, top, which is not the order used when reading. A
  // mix-up between these values would still compile.
  PdfRef<CSettingsMargins> margins(new (std::nothrow) CSettingsMargins(
      settings->marginRight, settings->marginLeft, settings->marginBottom, settings->marginTop,
      static_cast<uint32_t>(settings->marginUnit)));
  if (margins) content->SetMargins(margins.Get());
  content->SetOpacity(settings->opacity);
  content->SetRotation(static_cast<uint32_t>(settings->rotation));
  content->SetFixedPrint(settings->appearance.fixedprint);
  std::string offset;
  // The loop does not stop at the first match, so when several items are named Offset the last one
  // counts.
  for (const CFieldItem& item : settings->pageItems) {
    if (item.text == L"Offset") offset = item.value;
  }
  content->SetStartNumber(static_cast<uint32_t>(ParseFieldNumber(offset)));
  for (int position = 0; position < 9; ++position) {
    PdfRef<IPdfWatermarkTextSource> source(
        BuildPositionTextObject(element, settings->positions[kRecordSlot[position]], settings->font, settings));
    // Null is passed on for a position without a part, so all nine positions are set on every
    // call.
    SetPositionSource(content, position, source.Get());
  }
}

void FillBatesContent(CPageArtifactElement* element, const CHeaderFooterSettings* settings,
                      IPdfBatesContent* content) {
  WriteHeaderFooterContent(element, settings, content);
  const CBatesNumbering& bates = settings->bates;
  // This must follow WriteHeaderFooterContent, which has just set a start number from the Offset
  // item; for Bates the numbering's own start replaces it.
  content->SetStartNumber(bates.start);
  content->SetDigitCount(bates.ndigits);
  content->SetIncrement(bates.increment);
  content->SetDecrement(bates.decrement);
  content->SetEveryPage(bates.everypage);
  PdfRef<IPdfWideString> suffix(NewWideStringFromCString(bates.suffix));
  PdfRef<IPdfWideString> prefix(NewWideStringFromCString(bates.prefix));
  // A string that could not be made is skipped, leaving the content's current one in place.
  if (suffix) content->SetSuffix(suffix.Get());
  if (prefix) content->SetPrefix(prefix.Get());
}
