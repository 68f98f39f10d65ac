#include "layout/extract/page_capture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "layout/extract/bullet_glyph.h"
#include "layout/extract/capture_context.h"
#include "layout/extract/element_collector.h"
#include "layout/extract/limits.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_page.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/page_render_record.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/grid/table_grid.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_nesting_chain.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/render/pdfium_render_context.h"

namespace {

// The run flags of the grid analysis in capture: page-element mode.
constexpr uint32_t kCaptureGridFlags = 0x80;

bool BoxOutside(const CPdfiumRect& box, const CPdfiumRect& clip) {
  return box.left > clip.right || clip.left > box.right || box.bottom > clip.top || clip.bottom > box.top;
}

void Walk(CCaptureContext& context, CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix,
          const CPdfiumRect& clipBox, CPdfiumNestingChain& chain) {
  if (!objects) return;
  for (auto pos = objects->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) break;
    if (BoxOutside(matrix.TransformRect(object->GetBBox()), clipBox)) continue;
    if (context.ocContext && !context.ocContext->CheckObjectVisible(object)) continue;
    switch (object->GetKind()) {
      case PdfiumPageObjectKind::kText:
        CaptureTextObject(context, object->AsText(), matrix);
        break;
      case PdfiumPageObjectKind::kPath: {
        CPdfiumPathObject* path = object->AsPath();
        if (context.rulingPositions.count(pos) || !path->path.HasRef() || path->path->IsEmpty()) break;
        if (context.collector) context.collector->AddPathObject(path, matrix);
        break;
      }
      case PdfiumPageObjectKind::kImage:
        if (context.collector) context.collector->AddImageObject(object->AsImage(), matrix);
        break;
      case PdfiumPageObjectKind::kShading:
        if (context.collector) context.collector->AddShadingObject(object->AsShading(), matrix);
        break;
      case PdfiumPageObjectKind::kForm: {
        CPdfiumFormObject* form = object->AsForm();
        if (!form->GetForm()) break;
        CPdfiumNestingChain::Scope scope(chain, form->GetForm()->GetStream());
        if (scope) Walk(context, form->GetForm(), form->formMatrix * matrix, clipBox, chain);
        break;
      }
    }
  }
}

// Whether a glyph's text can be written: not empty and no control
// character (C0, DEL or C1; IsControlChar) other than 7, 9 and 10 (code
// points are signed; negative ones count as control characters).
bool IsUsableText(const CPdfiumWideString& text) {
  if (text.IsEmpty()) return false;
  for (size_t i = 0; i < text.GetLength(); ++i) {
    const int32_t c = static_cast<int32_t>(text[i]);
    if (IsControlChar(c) && c != 7 && c != 9 && c != 10) return false;
  }
  return true;
}

// A glyph's text: the font's, or a bullet (U+2022) for a Type 3 glyph
// without usable text that draws one (IsBulletGlyph), so that a list's
// bullet in a bitmap font is written as text like the item it leads.
CPdfiumWideString GlyphUnicode(CPdfiumFont& font, uint32_t code) {
  CPdfiumWideString text = font.UnicodeFromCharCode(code);
  if (font.IsType3Font() && !IsUsableText(text) && IsBulletGlyph(font, code)) return CPdfiumWideString(L"\u2022");
  return text;
}

// What a glyph's text is to the raster test.
enum class GlyphText : uint8_t { kEmpty, kUsable, kUnusable };

GlyphText ClassifyGlyphText(const CPdfiumWideString& text) {
  if (text.IsEmpty()) return GlyphText::kEmpty;
  return IsUsableText(text) ? GlyphText::kUsable : GlyphText::kUnusable;
}

// The class of each code's text by font, kept through the text removal of
// one render's layers (the page's fonts stay loaded meanwhile): pages draw
// the same letters over and over.
class CGlyphTextMemo {
 public:
  GlyphText Get(CPdfiumFont* font, uint32_t code) {
    if (font != lastFont_) {
      last_ = &fonts_[font];
      lastFont_ = font;
    }
    // Single-byte codes in a table, others by code.
    if (code < kTableCodes) {
      uint8_t& slot = last_->table[code];
      if (slot == 0) slot = static_cast<uint8_t>(ClassifyGlyphText(GlyphUnicode(*font, code))) + 1;
      return static_cast<GlyphText>(slot - 1);
    }
    const auto [at, added] = last_->codes.try_emplace(code, GlyphText::kEmpty);
    if (added) at->second = ClassifyGlyphText(GlyphUnicode(*font, code));
    return at->second;
  }

 private:
  static constexpr uint32_t kTableCodes = 256;
  struct FontCodes {
    // 0: not classified yet; otherwise the class plus 1.
    std::array<uint8_t, kTableCodes> table{};
    std::unordered_map<uint32_t, GlyphText> codes;
  };
  std::unordered_map<const CPdfiumFont*, FontCodes> fonts_;
  const CPdfiumFont* lastFont_ = nullptr;
  FontCodes* last_ = nullptr;
};

bool IsRasterTextMemo(const CPdfiumTextObject* text, CGlyphTextMemo& memo);

// The page box of a Type 3 glyph drawn at `origin` (page space before
// `matrix`): its d1 box, or its advance between the font's descent and
// ascent where it has none, through the object's text matrix and
// `matrix`.
CPdfiumRect Type3GlyphBox(CPdfiumTextObject& text, CPdfiumFont& font, uint32_t code, const CPdfiumPoint& origin,
                          const CPdfiumMatrix& matrix) {
  CPdfiumIntRect box = font.GetCharBBox(code, 0);
  if (box.Width() <= 0 || box.Height() <= 0)
    box = {0, std::max(font.GetCharWidthF(code), 1), font.GetTypeDescent(), font.GetTypeAscent()};
  const float scale = text.GetFontSize() / 1000.0f;
  const CPdfiumMatrix tm = text.GetTextMatrix();
  const CPdfiumMatrix glyph(tm.a, tm.b, tm.c, tm.d, origin.x, origin.y);
  CPdfiumRect rect = (glyph * matrix).TransformRect(CPdfiumRect::FromLRBT(
      static_cast<float>(box.left) * scale, static_cast<float>(box.right) * scale,
      static_cast<float>(box.bottom) * scale, static_cast<float>(box.top) * scale));
  rect.Normalize();
  return rect;
}

// Whether some glyph of a text object has usable text while the glyphs
// without make at most kMaxGlyphPictureRuns runs.
bool HasFewUnmappedRuns(const CPdfiumTextObject& text, CPdfiumFont& font) {
  bool usable = false;
  bool inRun = false;
  size_t runs = 0;
  for (uint32_t code : text.GetCharCodes()) {
    if (code == CPdfiumTextObject::kCharKerning) continue;
    const bool good = IsUsableText(GlyphUnicode(font, code));
    usable = usable || good;
    if (!good && !inRun) ++runs;
    inRun = !good;
  }
  return usable && runs <= extract_limits::kMaxGlyphPictureRuns;
}

// Type 3 text of which only some glyphs lack usable text (those glyphs
// are pictured each on its own, the others are words).
bool HasGlyphPictures(const CPdfiumTextObject* text) {
  CPdfiumFont* font = text ? text->GetFont() : nullptr;
  return font && font->IsType3Font() && !font->GetBaseFontName().Contains("ZapfDingbats") && IsRasterText(text) &&
         HasFewUnmappedRuns(*text, *font);
}

// A copy of a text object with only its glyphs without usable text, each
// at its place; null when every glyph has text.
std::unique_ptr<CPdfiumPageObject> UnmappedGlyphsOf(const CPdfiumTextObject& text) {
  CPdfiumFont* font = text.GetFont();
  if (!font) return nullptr;
  const std::vector<uint32_t>& codes = text.GetCharCodes();
  const std::vector<float>& positions = text.GetCharPositions();
  std::vector<uint32_t> keptCodes;
  std::vector<float> keptPositions;
  size_t first = 0;
  float start = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == CPdfiumTextObject::kCharKerning || IsUsableText(GlyphUnicode(*font, codes[i]))) continue;
    const float position = i == 0 || i - 1 >= positions.size() ? 0.0f : positions[i - 1];
    if (keptCodes.empty()) {
      first = i;
      start = position;
    } else {
      keptPositions.push_back(position - start);
    }
    keptCodes.push_back(codes[i]);
  }
  if (keptCodes.empty()) return nullptr;
  const CPdfiumPoint origin =
      CTextObjectRef(const_cast<CPdfiumTextObject*>(&text)).GetItemOriginOnPage(static_cast<int>(first), text.GetTextMatrix());
  std::unique_ptr<CPdfiumPageObject> copy = text.Clone();
  CPdfiumTextObject* glyphs = copy ? copy->AsText() : nullptr;
  if (!glyphs) return nullptr;
  glyphs->SetCharData(std::move(keptCodes), std::move(keptPositions));
  glyphs->SetPosition(origin.x, origin.y);
  return copy;
}

// Removes the extracted text objects of `objects` and of its forms; Type 3
// text with glyph pictures keeps only those glyphs, through copies that
// `made` holds.
void RemoveTextIn(CPdfiumPageObjects* objects, const std::vector<CPdfiumPageObject*>& keep,
                  std::vector<std::unique_ptr<CPdfiumPageObject>>* made, CGlyphTextMemo& memo, int depth) {
  if (!objects || objects->OwnsObjects()) return;
  for (auto pos = objects->GetHeadPosition(); pos;) {
    auto next = CPdfiumPageObjects::GetNextPosition(pos);
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object && object->IsText()) {
      if (std::find(keep.begin(), keep.end(), object) != keep.end()) {
        // Kept as drawn.
      } else if (HasGlyphPictures(object->AsText())) {
        if (std::unique_ptr<CPdfiumPageObject> glyphs = UnmappedGlyphsOf(*object->AsText())) {
          objects->InsertBefore(pos, glyphs.get());
          made->push_back(std::move(glyphs));
        }
        objects->Remove(pos);
      } else if (!IsRasterTextMemo(object->AsText(), memo)) {
        objects->Remove(pos);
      }
    } else if (object && object->IsForm() && depth < extract_limits::kMaxFormDepth) {
      RemoveTextIn(object->AsForm()->GetForm(), keep, made, memo, depth + 1);
    }
    pos = next;
  }
}

bool FindIn(CPdfiumPageObjects* objects, const CPdfiumPageObject* target, int depth) {
  if (!objects || objects->OwnsObjects()) return false;
  for (auto pos = objects->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object == target) {
      objects->Remove(pos);
      return true;
    }
    if (object && object->IsForm() && depth < extract_limits::kMaxFormDepth &&
        FindIn(object->AsForm()->GetForm(), target, depth + 1))
      return true;
  }
  return false;
}

// Every layer of the context becomes the context's own copy.
void CopyLayers(CPdfiumRenderContext& context) {
  for (size_t i = 0; i < context.GetLayerCount(); ++i) context.ReplaceLayerHolder(i);
}

}  // namespace

void ExtractPageElements(CCaptureContext& context, int32_t frameMode) {
  CLayoutPage* layout = context.layoutPage;
  if (!layout) return;
  std::shared_ptr<CEnginePage> page =
      context.document ? context.document->GetPage(static_cast<int>(context.pageIndex)) : layout->GetEnginePage();
  if (!page) return;
  if (!page->GetPlatformPage() || !page->IsContentParsed()) page->ParseContent(false);
  CPdfiumPage* platform = page->GetPlatformPage();
  if (!platform) return;

  context.ocContext.reset();
  if (CPdfiumDocument* document = platform->GetDocument()) {
    auto oc = std::make_unique<CPdfiumOcContext>(document);
    if (oc->GetConfig()) context.ocContext = std::move(oc);
  }

  const CPdfiumMatrix identity;
  auto layers = std::make_unique<CPdfiumRenderContext>(platform);
  layers->AppendLayer(platform, identity);
  if (CPdfiumAnnotList* annotations = page->GetAnnotRenderList(); annotations && annotations->Count() > 0) {
    // The appearances become layers of their own; they are walked like
    // the page, so each annotation is captured once.
    annotations->DisplayAnnots(platform, layers.get(), false, identity,
                               pdfium_annot_show::kOrdinary | pdfium_annot_show::kWidgets);
  }
  CopyLayers(*layers);

  const CPdfiumRect box = platform->GetBBox();
  context.textPage = std::make_unique<CTextPage>(layout, context.orderCounter, box.right - box.left,
                                                 box.top - box.bottom, context.fontMatchCache);
  context.textPage->SetFrameMode(frameMode);
  context.textPage->SetRecognizer(context.recognizer);
  context.collector = std::make_unique<CElementCollector>(layout, identity, context.orderCounter, box.left, box.top,
                                                          box.right, box.bottom);
  context.collector->SetClipAware(context.clipAware != 0);

  context.rulingPositions.clear();
  if (context.analyseGrids) {
    auto analyzer = std::make_shared<CPageGridAnalyzer>(context.document, platform, &identity,
                                                        static_cast<uint32_t>(context.analyserOption));
    analyzer->SetObjectLists(layers->GetLayer(0)->objectHolder);
    analyzer->Analyze(kCaptureGridFlags);
    // Table grids of an earlier run point into the analyser they came from.
    layout->tables.clear();
    if (!analyzer->grids.empty()) {
      context.rulingPositions = analyzer->CollectPageGrids();
      TakeTableGrids(*analyzer, *layout);
    }
    layout->gridAnalyzer = std::move(analyzer);
  }

  for (size_t i = 0; i < layers->GetLayerCount(); ++i) {
    const CPdfiumRenderContext::Layer* layer = layers->GetLayer(i);
    CPdfiumNestingChain chain;
    // A word never runs from one layer into the next.
    context.textPage->EndWord();
    context.textPage->SetLayer(static_cast<int32_t>(i));
    context.collector->SetOverlay(i > 0);
    Walk(context, layer->objectHolder, layer->matrix, box, chain);
  }
  context.textPage->EndWord();
  context.textPage->Coalesce(context.keepType3Text);
  layout->runLayers = std::move(layers);
}

void WalkPageObjects(CCaptureContext& context, CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix,
                     const CPdfiumRect& clipBox) {
  CPdfiumNestingChain chain;
  Walk(context, objects, matrix, clipBox, chain);
}

void TakeTableGrids(CPageGridAnalyzer& analyzer, CLayoutPage& layout) {
  const int32_t rotation = layout.GetEnginePage() ? layout.GetEnginePage()->GetRotate() : 0;
  for (const auto& grid : analyzer.grids) {
    if (!grid || grid->columnEdges.size() > extract_limits::kMaxTableGridEdges ||
        grid->rowEdges.size() > extract_limits::kMaxTableGridEdges)
      continue;
    layout.tables.push_back(std::make_shared<CTableGrid>(grid.get(), rotation));
  }
}

namespace {

// IsRasterText with the class of the text of the object's i-th code from
// `textAt`.
template <typename TextAt>
bool IsRasterTextWith(const CPdfiumTextObject* text, TextAt&& textAt) {
  CPdfiumFont* font = text ? text->GetFont() : nullptr;
  if (!font) return false;
  const auto& codes = text->GetCharCodes();
  if (font->IsType3Font()) {
    // Type 3 glyphs are pictures only where their text is unusable, glyph
    // by glyph (a glyph without text would else be lost); text that maps
    // to Unicode is written as text in a matched font.
    if (text->CountChars() == 0) return true;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] != CPdfiumTextObject::kCharKerning && textAt(i) != GlyphText::kUsable) return true;
    }
  } else if (font->GetFontFileKind() != PdfiumFontFileKind::kNone) {
    // The object's text, checked character by character as it is read
    // rather than built whole: unusable when empty or with a control
    // character (IsUsableText).
    bool any = false;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
      const GlyphText glyph = textAt(i);
      if (glyph == GlyphText::kEmpty) continue;
      if (glyph == GlyphText::kUnusable) return true;
      any = true;
    }
    if (!any) return true;
  }
  return font->GetBaseFontName().Contains("ZapfDingbats");
}

bool IsRasterTextMemo(const CPdfiumTextObject* text, CGlyphTextMemo& memo) {
  return IsRasterTextWith(text, [&](size_t i) { return memo.Get(text->GetFont(), text->GetCharCodes()[i]); });
}

}  // namespace

bool IsRasterText(const CPdfiumTextObject* text) {
  return IsRasterTextWith(text, [&](size_t i) {
    return ClassifyGlyphText(GlyphUnicode(*text->GetFont(), text->GetCharCodes()[i]));
  });
}

CaptureCharInfo GetCharInfo(const CPdfiumTextObject* text, size_t itemIndex) {
  CaptureCharInfo info;
  if (!text || itemIndex >= text->CountItems()) return info;
  info.code = text->GetCharCodes()[itemIndex];
  CPdfiumFont* font = text->GetFont();
  if (!font) return info;
  info.vertical = font->IsCIDFont() && font->IsVertWriting();
  info.byteCount = font->GetCharSize(info.code);
  const float size = text->GetFontSize();
  CPdfiumPoint advance;
  if (info.vertical) {
    // The vertical advance (negative: the pen moves down).
    const int width = font->GetVertWidth(static_cast<uint16_t>(font->CIDFromCharCode(info.code)));
    advance = {0, static_cast<float>(width) / 1000.0f * size};
  } else {
    int width = font->GetCharWidthF(info.code);
    if (width == 0) width = font->GetCharTypeWidth(info.code);
    advance = {static_cast<float>(width) / 1000.0f * size, 0};
  }
  const CPdfiumPoint mapped = text->GetTextMatrix().TransformVector(advance);
  info.advanceX = mapped.x;
  info.advanceY = mapped.y;
  return info;
}

void CaptureTextObject(CCaptureContext& context, CPdfiumTextObject* text, const CPdfiumMatrix& matrix) {
  if (context.orderCounter) ++*context.orderCounter;
  if (!text) return;
  // Invisible text is captured: it is the searchable text layer of
  // scans and pages that draw their words otherwise. It never becomes a
  // picture, since it draws nothing.
  const bool invisible = text->textState.GetRenderMode() == PdfiumTextRenderMode::kInvisible;
  if (!invisible && ObjectFillAlpha(text) == 0 && ObjectStrokeAlpha(text) == 0) return;
  CPdfiumFont* font = text->GetFont();
  // The text of every code, read once for the raster test and the words
  // (kerning entries stay empty).
  std::vector<CPdfiumWideString> texts;
  if (font) {
    texts.reserve(text->CountItems());
    for (uint32_t code : text->GetCharCodes()) {
      texts.push_back(code == CPdfiumTextObject::kCharKerning ? CPdfiumWideString() : GlyphUnicode(*font, code));
    }
  }
  // Type 3 text of which only some glyphs lack usable text: those glyphs
  // are pictured each on its own, the others are words.
  bool glyphPictures = false;
  if (IsRasterTextWith(text, [&](size_t i) { return ClassifyGlyphText(texts[i]); })) {
    if (invisible) return;
    glyphPictures = HasGlyphPictures(text);
    if (!glyphPictures) {
      if (context.collector) context.collector->AddObjectAsRaster(text, matrix);
      ++context.rasterizedTextCount;
      return;
    }
    ++context.rasterizedTextCount;
  }
  if (!context.textPage) return;
  const CPdfiumMatrix textMatrix = text->GetTextMatrix();
  CTextObjectRef ref(text);
  std::vector<uint32_t> unicode;
  // The box of the current run of pictured glyphs; one picture a run.
  std::optional<CPdfiumRect> run;
  auto endRun = [&] {
    if (run && context.collector) context.collector->AddRasterRect(*run);
    run.reset();
  };
  const size_t items = text->CountItems();
  for (size_t i = 0; i < items; ++i) {
    if (text->GetCharCodes()[i] == CPdfiumTextObject::kCharKerning) continue;
    const CaptureCharInfo info = GetCharInfo(text, i);
    const CPdfiumPoint origin = ref.GetItemOriginOnPage(static_cast<int>(i), textMatrix);
    unicode.clear();
    if (font) {
      const CPdfiumWideString& chars = texts[i];
      if (glyphPictures && !IsUsableText(chars)) {
        const CPdfiumRect box = Type3GlyphBox(*text, *font, info.code, origin, matrix);
        if (run) run->Union(box);
        else run = box;
        continue;
      }
      for (size_t k = 0; k < chars.GetLength(); ++k) unicode.push_back(static_cast<uint32_t>(chars[k]));
    }
    endRun();
    context.textPage->AddChar(text, matrix, origin.x, origin.y, info.advanceX, info.advanceY, info.code,
                              info.byteCount, unicode.data(), static_cast<int32_t>(unicode.size()));
  }
  endRun();
}

bool AddUnmappedGlyphRasters(CCaptureContext& context, const std::wstring& imagePath,
                             std::vector<CPdfiumTextObject*>* objects) {
  if (!context.textPage) return false;
  std::vector<CPdfiumRect> rects;
  const bool result = context.textPage->TakeUnmappedWords(imagePath, &rects, objects);
  for (CPdfiumRect rect : rects) {
    rect.bottom -= 1.0f;
    if (context.collector) context.collector->AddRasterRect(rect);
  }
  return result;
}

void RemoveExtractedText(CPageRenderRecord& record) {
  if (!record.context) return;
  CopyLayers(*record.context);
  const std::vector<CPdfiumPageObject*>& keep = record.context->GetKeepList();
  CGlyphTextMemo memo;
  for (size_t i = 0; i < record.context->GetLayerCount(); ++i)
    RemoveTextIn(record.context->GetLayer(i)->objectHolder, keep, &record.ownObjects, memo, 0);
}

void RemoveObjects(CPageRenderRecord& record, const std::vector<CPdfiumPageObject*>& objects) {
  if (!record.context) return;
  CopyLayers(*record.context);
  for (size_t i = 0; i < record.context->GetLayerCount(); ++i) {
    for (const CPdfiumPageObject* object : objects) FindIn(record.context->GetLayer(i)->objectHolder, object, 0);
  }
}

bool FindElementInTree(CPdfiumPageObjects* objects, const CPdfiumPageObject* object) { return FindIn(objects, object, 0); }
