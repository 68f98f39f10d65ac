/*
 * Builds page content by turning drawing calls into engine page objects and adding them at the
 * tail of a holder's object list. The state setters change only the top record of a stack, and the
 * Add methods copy what they need from that record when they are called, so a setter affects later
 * objects and not earlier ones. Marked content is kept apart from that stack: Append stamps the
 * currently open marks on each object, and SaveState and RestoreState leave them alone. Text goes
 * through AddTextCodes, paths through AddPathData. DrawPageFromStream imports a page of another
 * PDF as a form object, copying its content and resources into the destination document first.
 */
#include "hostapi/pageobjects/pdf_content_builder.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_string.h"
#include "fonts/document_font_embedders.h"
#include "fonts/embed/font_embedder.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/private_ids.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/page_copier.h"
#include "pdf/model/stream_file_reader.h"
#include "pdf/model/text_object_font.h"
#include "hostapi/pageobjects/artifact_subtype.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "hostapi/pageobjects/value_object_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// The match flags of the substitution that splits a text into runs.
constexpr uint32_t kSubstitutionMatchFlags = 1338;
// The substitution's option bit that the caller's option sets.
constexpr uint32_t kSubstitutionOptionBit = 2;

// Returns false in every case, so that a method can record the code and leave in one statement.
bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// The characters of a host byte text: slot 5 and slot 6, 0xFFFFFFFF
// meaning up to the NUL; empty for null, no characters or length 0.
std::string ReadBytes(IPdfByteString* text) {
  if (!text) return {};
  const char* chars = text->GetString();
  const uint32_t length = text->GetLength();
  if (!chars || length == 0) return {};
  // An explicit length is taken as it is, zero bytes included: "abc" with length 2 gives "ab",
  // with 0xFFFFFFFF it gives "abc".
  return std::string(chars, length == 0xFFFFFFFFu ? std::strlen(chars) : length);
}

// Follows the length rule of ReadBytes, counted in wchar_t units instead of bytes.
std::wstring ReadWide(IPdfWideString* text) {
  if (!text) return {};
  const wchar_t* chars = text->GetString();
  const uint32_t length = text->GetLength();
  if (!chars || length == 0) return {};
  return std::wstring(chars, length == 0xFFFFFFFFu ? std::wcslen(chars) : length);
}

// The outline is closed by a fifth point that returns to the start, not by a close flag. For (10,
// 20) with width 100 and height 50 the points are (10, 20), (10, 70), (110, 70), (110, 20), (10,
// 20).
CPdfiumPath RectPath(float x, float y, float width, float height) {
  CPdfiumPath path;
  CPdfiumPathData* data = path.GetWritable();
  data->AppendPoint({x, y}, PdfiumPathPointType::kMoveTo);
  data->AppendPoint({x, y + height}, PdfiumPathPointType::kLineTo);
  data->AppendPoint({x + width, y + height}, PdfiumPathPointType::kLineTo);
  data->AppendPoint({x + width, y}, PdfiumPathPointType::kLineTo);
  data->AppendPoint({x, y}, PdfiumPathPointType::kLineTo);
  return path;
}

// The data of a page's Contents as one stream: a single stream's decoded
// data, or the decoded parts of an array joined with one space. False when
// there is no content stream.
bool ReadPageContents(const CPdfiumDictionary* page, std::vector<uint8_t>* out) {
  CPdfiumObject* contents = page ? page->GetDirectObjectFor("Contents") : nullptr;
  if (!contents) return false;
  if (const CPdfiumStream* stream = contents->AsStream()) {
    return stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, out);
  }
  const CPdfiumArray* parts = contents->AsArray();
  if (!parts) return false;
  bool any = false;
  for (size_t i = 0; i < parts->GetCount(); ++i) {
    const CPdfiumStream* part = parts->GetStreamAt(i);
    if (!part) continue;
    // Without a separator the last token of one part could run into the first of the next, "q" and
    // "BT" becoming "qBT".
    if (any) out->push_back(' ');
    // This test comes after the space is added, so the subtraction below is at least 1 and cannot
    // wrap. Content past the limit is dropped, and the parts read so far are kept.
    if (out->size() >= pdfium_limits::kMaxDecodedStreamSize) break;
    std::vector<uint8_t> data;
    // A part that cannot be decoded is skipped. The result is false only when no part at all could
    // be read.
    if (!part->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize - out->size(), &data)) continue;
    out->insert(out->end(), data.begin(), data.end());
    any = true;
  }
  return any;
}

// Loads the PDF of `source` into `document`: with the empty password, then
// with `password`. 0 when it loads, else the failure code.
uint32_t LoadSource(CEngineDocument* document, IPdfStream* source, IPdfByteString* password) {
  // The stream may arrive at any position, and the first load attempt moves it again, so it is
  // rewound before each reader is made.
  source->Seek(0, kPdfSeekStart);
  CStreamFileReader* reader = NewStreamFileReader(source);
  if (!reader) return PdfErrorCode::kInvalidArgument;
  if (document->Load(reader, "", 0, true) == kEngineLoadSuccess) return PdfErrorCode::kSuccess;
  // The code tells the two failures apart: kInvalidArgument when there was no password to try,
  // kInvalidOperation when the given one did not open the document either.
  if (!password) return PdfErrorCode::kInvalidArgument;
  const std::string secret = ReadBytes(password);
  source->Seek(0, kPdfSeekStart);
  reader = NewStreamFileReader(source);
  if (!reader) return PdfErrorCode::kInvalidArgument;
  if (document->Load(reader, secret.c_str(), static_cast<uint32_t>(secret.size()), true) == kEngineLoadSuccess) {
    return PdfErrorCode::kSuccess;
  }
  return PdfErrorCode::kInvalidOperation;
}

}  // namespace

// The builder keeps both arguments as plain pointers, so the holder and the document must outlive
// it.
IPdfContentBuilder* CreateContentBuilder(CPdfiumPageObjects* holder, CEngineDocument* document) {
  if (!holder) return nullptr;
  auto* made = new (std::nothrow) CPdfContentBuilder(holder, document);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfContentBuilder::CPdfContentBuilder(CPdfiumPageObjects* holder, CEngineDocument* document)
    : holder_(holder), document_(document) {
  // The stack must hold at least one record at all times because Top() reads its last element
  // unchecked. This is the base record, which RestoreState refuses to remove.
  states_.emplace_back();
  CPdfiumGraphicStates& first = states_.back();
  first.colorState = CPdfiumColorState::MakeDefault();
  first.graphState.Emplace();
}

// The answer is the object list being built, not the builder itself, and no reference is added for
// it.
bool CPdfContentBuilder::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kContentBuilderId)) return false;
  if (out) *out = holder_;
  return true;
}

bool CPdfContentBuilder::Append(std::unique_ptr<CPdfiumPageObject> object) {
  if (!object) return false;
  // The marks are taken at the moment of adding. Opening or closing marked content afterwards does
  // not change objects already in the list.
  object->contentMarks = marks_;
  return holder_->AddTail(std::move(object)) != nullptr;
}

bool CPdfContentBuilder::RemoveAllObjects() {
  holder_->RemoveAll();
  return true;
}

// A rectangle inside a rectangle clip merges with it into their
// intersection, as the content interpreter merges them.
void CPdfContentBuilder::AppendClip(CPdfiumPath path) {
  CPdfiumRect rect;
  // When the merge succeeds the clip already covers the new rectangle and nothing is appended. A
  // path that is not a rectangle, or a clip whose last entry cannot be merged with one, falls
  // through to the line below.
  if (path->IsRect(&rect) && Top().clipPath.IntersectLastRect(rect)) return;
  Top().clipPath.AppendPath(std::move(path), PdfiumFillMode::kWinding);
}

bool CPdfContentBuilder::ClipRect(float x, float y, float width, float height) {
  AppendClip(RectPath(x, y, width, height));
  return true;
}

bool CPdfContentBuilder::ClipPath(IPdfPath* path) {
  CPdfiumPath engine = GetEnginePath(path);
  // A null path or one without data leaves the clip as it was, and the call still reports success.
  if (engine.HasRef()) AppendClip(std::move(engine));
  return true;
}

// Only images of the holder's own document are drawn: the content stream
// refers to the image by its object number.
bool CPdfContentBuilder::AddImage(IPdfImageXObject* image, float x, float y, float width, float height) {
  std::shared_ptr<CPdfiumImage> engine = GetEngineImageXObject(image);
  if (!engine || !engine->GetStream() || engine->GetDocument() != holder_->GetDocument()) return false;
  auto object = std::make_unique<CPdfiumImageObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->generalState = Top().generalState;
  CPdfiumStream* stream = engine->GetStream();
  // A direct stream has no object number of its own, so the new image object gets a private clone.
  // An indirect stream is shared with the caller's image.
  if (stream->IsDirect()) {
    object->image = std::make_shared<CPdfiumImage>(
        holder_->GetDocument(), std::unique_ptr<CPdfiumStream>(static_cast<CPdfiumStream*>(stream->Clone().release())));
  } else {
    object->image = std::move(engine);
  }
  // PDF draws an image in the unit square, and this matrix stretches that square to the wanted
  // size and place. With width 200, height 100 and position (50, 60), the corner (0, 0) lands on
  // (50, 60) and (1, 1) on (250, 160).
  object->matrix = CPdfiumMatrix(width, 0, 0, height, x, y);
  object->CalcBoundingBox();
  return Append(std::move(object));
}

bool CPdfContentBuilder::AddForm(IPdfFormXObject* form, const PdfMatrix& matrix) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  if (!engine) return false;
  // The object gets its own copy from CopyForm, so the caller's form object stays with the caller.
  // Placement comes from the matrix argument alone, not from the current state record.
  auto object = std::make_unique<CPdfiumFormObject>(engine->CopyForm(), CastToEngineMatrix(matrix));
  object->colorState = CPdfiumColorState::MakeDefault();
  object->CalcBoundingBox();
  return Append(std::move(object));
}

bool CPdfContentBuilder::AddPathData(CPdfiumPath path, bool fill, bool evenOdd, bool stroke) {
  auto object = std::make_unique<CPdfiumPathObject>();
  object->generalState = Top().generalState;
  object->graphState = Top().graphState;
  object->colorState = Top().colorState;
  object->path = std::move(path);
  // The even-odd choice counts only together with fill: evenOdd without fill still gives kNone.
  object->fillMode = fill ? (evenOdd ? PdfiumFillMode::kEvenOdd : PdfiumFillMode::kWinding) : PdfiumFillMode::kNone;
  object->stroke = stroke;
  object->CalcBoundingBox();
  return Append(std::move(object));
}

bool CPdfContentBuilder::AddRectPath(float x, float y, float width, float height, bool fill, bool stroke) {
  // Even-odd is passed as false because both fill rules cover the same area for a single
  // rectangle.
  return AddPathData(RectPath(x, y, width, height), fill, false, stroke);
}

bool CPdfContentBuilder::AddLine(float x1, float y1, float x2, float y2) {
  CPdfiumPath path;
  path.GetWritable()->AppendPoint({x1, y1}, PdfiumPathPointType::kMoveTo);
  path.GetWritable()->AppendPoint({x2, y2}, PdfiumPathPointType::kLineTo);
  // A line encloses no area, so it is stroked and never filled.
  return AddPathData(std::move(path), false, false, true);
}

bool CPdfContentBuilder::StrokeRect(float x, float y, float width, float height) {
  return AddRectPath(x, y, width, height, false, true);
}

bool CPdfContentBuilder::FillRect(float x, float y, float width, float height) {
  return AddRectPath(x, y, width, height, true, false);
}

bool CPdfContentBuilder::AddPath(uint32_t flags, IPdfPath* path) {
  CPdfiumPath engine = GetEnginePath(path);
  // Unlike ClipPath, a path without data is a failure here, since there would be nothing to draw.
  if (!engine.HasRef()) return false;
  return AddPathData(std::move(engine), (flags & kPdfBuilderFill) != 0, (flags & kPdfBuilderEvenOdd) != 0,
                     (flags & kPdfBuilderStroke) != 0);
}

bool CPdfContentBuilder::AddTextCodes(CPdfiumFont* font, const CPdfiumByteString& codes, float size, float x,
                                      float y) {
  auto object = std::make_unique<CPdfiumTextObject>();
  object->generalState = Top().generalState;
  object->clipPath = Top().clipPath;
  object->textState = Top().textState;
  object->colorState = Top().colorState;
  // The object's text state takes the cache reference when the font is
  // new to it; otherwise the reference goes back.
  if (!SetTextFont(object.get(), font)) ReleaseFont(font);
  // GetWritable separates the object's text state from the one it shares with the current record,
  // so the size stays with this object.
  object->textState.GetWritable()->fontSize = size;
  // The position is set before the transform, so the current matrix moves the starting point as
  // well as the glyphs. With a matrix that scales by 2, text placed at (10, 20) starts at (20,
  // 40).
  object->SetPosition(x, y);
  object->Transform(Top().generalState.GetMatrix());
  object->SetText(codes);
  // The positions depend on the font, the size and the codes, so they are worked out only after
  // all three are set.
  object->RecalcPositions();
  return Append(std::move(object));
}

// The bytes must already be character codes of `font`; no conversion from Unicode takes place
// here.
bool CPdfContentBuilder::AddText(IPdfFontObject* font, IPdfByteString* codes, float size, float x, float y) {
  CPdfiumFont* engine = GetEngineFont(font);
  if (!engine) return false;
  CPdfiumFont* cached = AcquireFont(engine);
  return AddTextCodes(cached ? cached : engine, CPdfiumByteString(ReadBytes(codes)), size, x, y);
}

bool CPdfContentBuilder::AddTextWithEmbeddedFont(IPdfFontObject* font, IPdfWideString* text, float size, float x,
                                                 float y) {
  CPdfiumFont* engine = GetEngineFont(font);
  if (!engine || !document_) return false;
  const std::wstring characters = ReadWide(text);
  CDocumentFontEmbedders* embedders = CDocumentFontEmbedders::Of(*document_);
  // The embedder is asked for with the whole text, before any single character is looked up, and
  // its answers to GetCid supply the codes below.
  CFontEmbedder* embedder = embedders ? embedders->GetFontEmbedder(engine, CPdfiumWideString(characters)) : nullptr;
  if (!embedder) return false;
  std::string codes;
  codes.reserve(characters.size() * 2);
  for (wchar_t c : characters) {
    const int32_t cid = embedder->GetCid(static_cast<uint32_t>(c));
    // Each character becomes two bytes, high byte first: cid 0x0123 is written as 01 23. A
    // character without a cid is written as FF FF, so the string keeps two bytes per character.
    const uint32_t code = cid < 0 ? 0xFFFFu : static_cast<uint32_t>(cid) & 0xFFFFu;
    codes.push_back(static_cast<char>(code >> 8));
    codes.push_back(static_cast<char>(code & 0xFF));
  }
  // The codes are those of the embedded subset: the text is shown in it.
  CPdfiumFont* shown = embedder->GetEmbeddedFont() ? embedder->GetEmbeddedFont() : engine;
  CPdfiumFont* cached = AcquireFont(shown);
  return AddTextCodes(cached ? cached : shown, CPdfiumByteString(codes), size, x, y);
}

// The result is false only for a null font or text. When the font, the document or the
// substitution cannot be resolved, nothing is drawn and the result is still true.
bool CPdfContentBuilder::AddTextWithSubstitution(IPdfFontObject* font, IPdfWideString* text, bool option, float size,
                                                 float x, float y) {
  if (!font || !text) return false;
  CPdfiumFont* engine = GetEngineFont(font);
  if (!engine || !document_) return true;
  const std::shared_ptr<CPdfFont> face = CPdfFont::Create(document_->GetWeakHandle(), engine, true);
  const std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(document_, kSubstitutionMatchFlags);
  if (!face || !substitution) return true;
  const uint32_t options = substitution->GetOptions();
  // The bit is set or cleared explicitly, so the outcome does not depend on how the substitution's
  // options stood before; the other bits are kept.
  substitution->SetOptions(option ? (options | kSubstitutionOptionBit) : (options & ~kSubstitutionOptionBit));
  const std::vector<FontMatchRun> runs = substitution->FindMatches(ReadWide(text), face);
  for (const FontMatchRun& run : runs) {
    CPdfiumFont* runFont = run.face ? CPdfFont::GetPlatformFont(run.face) : nullptr;
    // A run without a usable font is left out and takes no width, so the next run starts where
    // this one would have.
    if (!runFont) continue;
    CPdfiumFont* cached = AcquireFont(runFont);
    AddTextCodes(cached ? cached : runFont, run.bytes, size, x, y);
    float advance = 0.0f;
    for (size_t i = 0; i < run.text.GetLength(); ++i) {
      // The width is summed from the run's Unicode text, while the drawing above uses the run's
      // bytes. Both must therefore describe the same characters for the next run to line up.
      const uint32_t code = runFont->CharCodeFromUnicode(run.text[i]);
      advance += static_cast<float>(runFont->GetCharWidthF(code));
    }
    // Glyph widths are in thousandths of the font size. Two glyphs of 500 and 250 at size 12 move
    // x by 750 / 1000 * 12 = 9 units.
    x += advance / 1000.0f * size;
  }
  return true;
}

// Marks nest: the new item goes on top of those already open, and later objects carry all of them
// until EndMarkedContent takes the last one off.
bool CPdfContentBuilder::BeginMarkedContent(IPdfByteString* tag) {
  marks_.AddItem(CPdfiumContentMarkItem(CPdfiumByteString(ReadBytes(tag))));
  return true;
}

// Null properties open the tag alone; an artefact-properties object of the
// library opens the tag with its property list: written inline, or named
// in the page's Properties resources when the list is an indirect object.
// Any other object opens nothing.
bool CPdfContentBuilder::BeginMarkedContentWithProperties(IPdfByteString* tag, IPdfUnknown* properties) {
  if (!properties) return BeginMarkedContent(tag);
  void* own = nullptr;
  // An object of another kind adds no mark although the call succeeds. A matching EndMarkedContent
  // would then close the enclosing mark, if there is one.
  if (!properties->QueryInterface(kPdfArtifactPropertiesId, &own)) return true;
  const auto* dictionary = static_cast<const CPdfiumDictionary*>(own);
  CPdfiumContentMarkItem item{CPdfiumByteString(ReadBytes(tag))};
  // A nonzero object number marks the dictionary as an indirect object, which is referred to by
  // resource name instead of being copied inline.
  if (dictionary && dictionary->GetObjNum() != 0) {
    item.SetPropertiesResource(dictionary, CPdfiumByteString());
  } else if (dictionary) {
    item.SetDirectDictionary(*dictionary);
  }
  marks_.AddItem(std::move(item));
  return true;
}

// The property list is always inline. BeginHeaderArtifact, for instance, gives a Type of
// Pagination and a Subtype of Header. Each call opens one mark, closed by EndMarkedContent like
// any other.
bool CPdfContentBuilder::BeginArtifact(const char* subtype) {
  CPdfiumContentMarkItem item{CPdfiumByteString(kArtifactTag)};
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumName>("Type", "Pagination");
  dict.SetNewFor<CPdfiumName>("Subtype", subtype);
  item.SetDirectDictionary(dict);
  marks_.AddItem(std::move(item));
  return true;
}

bool CPdfContentBuilder::BeginWatermarkArtifact() { return BeginArtifact("Watermark"); }
bool CPdfContentBuilder::BeginBackgroundArtifact() { return BeginArtifact("Background"); }
bool CPdfContentBuilder::BeginBatesArtifact() { return BeginArtifact("BatesN"); }
bool CPdfContentBuilder::BeginHeaderArtifact() { return BeginArtifact("Header"); }
bool CPdfContentBuilder::BeginFooterArtifact() { return BeginArtifact("Footer"); }
bool CPdfContentBuilder::BeginWaisterArtifact() { return BeginArtifact("Waister"); }

bool CPdfContentBuilder::EndMarkedContent() {
  // A surplus end is accepted without effect, so unbalanced calls from a host do not fail.
  if (marks_.CountItems() == 0) return true;
  marks_.RemoveLastItem();
  // Once the last mark is gone the list is reset to null, so later objects carry no marks instead
  // of an empty list.
  if (marks_.CountItems() == 0) marks_.SetNull();
  return true;
}

// The matrix replaces the current one and is not multiplied onto it. A caller who wants to combine
// transforms must multiply them beforehand.
bool CPdfContentBuilder::SetMatrix(float a, float b, float c, float d, float e, float f) {
  Top().generalState.SetMatrix(CPdfiumMatrix(a, b, c, d, e, f));
  return true;
}

bool CPdfContentBuilder::RestoreState() {
  // The base record must stay, so a restore without a matching save fails and changes nothing.
  if (states_.size() < 2) return Fail(PdfErrorCode::kInvalidOperation);
  states_.pop_back();
  return true;
}

bool CPdfContentBuilder::SaveState() {
  // The copy shares its components with the saved record until a setter writes to one, so saving
  // is cheap and the lower record keeps its values.
  states_.push_back(states_.back());
  return true;
}

// Both values are stored as given, without clamping; PDF expects them between 0 and 1.
bool CPdfContentBuilder::SetAlpha(float fill, float stroke) {
  CPdfiumGeneralStateData* data = Top().generalState.GetWritable();
  data->fillAlpha = fill;
  data->strokeAlpha = stroke;
  return true;
}

bool CPdfContentBuilder::SetColor(bool fill, uint32_t family, const float* components, uint32_t count) {
  if (family < 1 || family > 11) return false;
  std::shared_ptr<CPdfiumColorSpace> space = CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family));
  if (!space) return false;
  // A host's count is checked before anything is read.
  if (count > 0 && !components) return false;
  if (count > static_cast<uint32_t>(value_object_limits::kMaxHostDashCount)) return false;
  // The values are copied out of the host's array, which need not outlive the call. A count of 0
  // with null components is allowed and passes on an empty list.
  const std::vector<float> values(components, components + count);
  if (fill) {
    Top().colorState.SetFillColor(std::move(space), std::span<const float>(values));
  } else {
    Top().colorState.SetStrokeColor(std::move(space), std::span<const float>(values));
  }
  return true;
}

bool CPdfContentBuilder::SetFillColor(uint32_t family, const float* components, uint32_t count) {
  return SetColor(true, family, components, count);
}

bool CPdfContentBuilder::SetStrokeColor(uint32_t family, const float* components, uint32_t count) {
  return SetColor(false, family, components, count);
}

bool CPdfContentBuilder::SetLineCap(int32_t cap) {
  // A value outside 0 to 2 is ignored: the current cap stays and the call still succeeds.
  // SetLineJoin treats its argument the same way.
  if (cap >= 0 && cap <= 2) Top().graphState.SetLineCap(static_cast<PdfiumLineCap>(cap));
  return true;
}

bool CPdfContentBuilder::SetDash(const float* lengths, uint32_t count, float phase) {
  if (count > 0 && !lengths) return false;
  if (count > static_cast<uint32_t>(value_object_limits::kMaxHostDashCount)) return false;
  // A count of 0 sets an empty pattern, which in PDF means a solid line.
  Top().graphState.SetDash(std::vector<float>(lengths, lengths + count), phase);
  return true;
}

bool CPdfContentBuilder::SetLineJoin(int32_t join) {
  if (join >= 0 && join <= 2) Top().graphState.SetLineJoin(static_cast<PdfiumLineJoin>(join));
  return true;
}

bool CPdfContentBuilder::SetMiterLimit(float limit) {
  Top().graphState.SetMiterLimit(limit);
  return true;
}

bool CPdfContentBuilder::SetLineWidth(float width) {
  Top().graphState.SetLineWidth(width);
  return true;
}

bool CPdfContentBuilder::DrawPageFromStream(IPdfStream* source, int32_t pageNumber, IPdfByteString* password,
                                            const PdfMatrix& matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!source) return Fail(PdfErrorCode::kInvalidArgument);
  // The source document lives only for the length of this call, so whatever the new form needs
  // from it must be copied into the destination before returning.
  CEngineDocument temporary;
  if (const uint32_t code = LoadSource(&temporary, source, password)) return Fail(code);
  // Page numbers count from 1 here and from 0 in the engine: for a document of 5 pages, 1 to 5 are
  // accepted and become 0 to 4.
  if (pageNumber < 1 || pageNumber > temporary.GetPageCount()) return Fail(PdfErrorCode::kInvalidArgument);
  std::shared_ptr<CEnginePage> page = temporary.GetPage(pageNumber - 1);
  CPdfiumPage* geometry = page ? page->GetPlatformPage() : nullptr;
  CPdfiumDictionary* pageDict = page ? page->GetPageDict() : nullptr;
  if (!geometry || !pageDict) return Fail(PdfErrorCode::kInvalidArgument);
  CPdfiumDocument* destination = document_ ? document_->GetPdfDocument() : nullptr;
  // The new stream is added to `destination` and drawn through the holder, so both must belong to
  // the same document. This and the page contents are checked before the copier touches the
  // destination.
  if (!destination || holder_->GetDocument() != destination) return Fail(PdfErrorCode::kInvalidOperation);

  std::vector<uint8_t> data;
  if (!ReadPageContents(pageDict, &data)) return Fail(PdfErrorCode::kInvalidOperation);

  // The page's resources are copied into this document with every object
  // they reach; page-tree links are not followed.
  CPageCopier copier;
  copier.Init(document_, nullptr, &temporary);
  std::unique_ptr<CPdfiumDictionary> resources;
  // Resources can be inherited from the page tree in PDF, so the page dictionary itself may not
  // have the entry.
  if (CPdfiumObject* found = geometry->GetPageAttr("Resources")) {
    if (CPdfiumDictionary* dict = found->GetDirect() ? found->GetDirect()->AsDictionary() : nullptr) {
      // The references are rewritten in a clone, which leaves the source page's own dictionary as
      // it was.
      std::unique_ptr<CPdfiumObject> copy = dict->Clone();
      if (!copier.RemapReferences(copy.get(), destination, false)) return Fail(PdfErrorCode::kInvalidOperation);
      resources.reset(static_cast<CPdfiumDictionary*>(copy.release()));
    }
  }
  // A page without resources still gets an empty dictionary, because the form built below is
  // handed one in `kept`.
  if (!resources) resources = std::make_unique<CPdfiumDictionary>();

  // The form shows the page box from the origin; turning it back by the
  // page's Rotate about the box centre makes it show as the page displays.
  const CPdfiumRect box = geometry->GetPageRect();
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Form");
  dict->SetRectFor("BBox", box);
  // BBox stays in the source page's coordinates and this matrix shifts it to the origin: a box
  // with its lower left corner at (10, 20) is moved by (-10, -20).
  dict->SetMatrixFor("Matrix", CPdfiumMatrix(1, 0, 0, 1, -box.left, -box.bottom));
  CPdfiumDictionary* kept = dict->SetFor("Resources", std::move(resources))->AsDictionary();
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(std::move(data), false);
  // `raw` and `kept` are taken before ownership moves to the destination document. They stay valid
  // because moving a unique_ptr does not move the object it owns.
  CPdfiumStream* raw = stream.get();
  if (!destination->AddIndirectObject(std::move(stream))) return Fail(PdfErrorCode::kInvalidOperation);
  raw->MarkModified();

  auto form = std::make_unique<CPdfiumForm>(destination, kept, raw, nullptr);
  form->SetTransparency(CPdfiumPageObjects::kTransparencyGroup);
  form->ParseContent();
  const CPdfiumMatrix formMatrix = form->GetFormMatrix();
  const float width = box.right - box.left;
  const float height = box.top - box.bottom;
  // The centre is half the width and height, since the form matrix has already brought the box to
  // the origin. For a 600 by 800 page with rotation 1 the turn is -90 degrees about (300, 400), so
  // the shown box spans -100 to 700 across and 100 to 700 upwards before the caller's matrix
  // applies.
  const CPdfiumMatrix turned = RotateMatrixAround(CPdfiumMatrix(), -90.0f * static_cast<float>(geometry->GetRotation()),
                                                  width / 2.0f, height / 2.0f);
  // The order of the factors matters: first the shift to the origin, then the turn, then the
  // caller's placement.
  auto object = std::make_unique<CPdfiumFormObject>(std::move(form), formMatrix * turned * CastToEngineMatrix(matrix));
  object->colorState = CPdfiumColorState::MakeDefault();
  object->CalcBoundingBox();
  return Append(std::move(object));
}
