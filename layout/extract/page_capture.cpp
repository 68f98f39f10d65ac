#include "layout/extract/page_capture.h"

#include <cmath>
#include <memory>

#include "layout/extract/capture_context.h"
#include "layout/extract/element_collector.h"
#include "layout/extract/limits.h"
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

// Removes the extracted text objects of `objects` and of its forms.
void RemoveTextIn(CPdfiumPageObjects* objects, const std::vector<CPdfiumPageObject*>& keep, bool keepType3Text,
                  int depth) {
  if (!objects || objects->OwnsObjects()) return;
  for (auto pos = objects->GetHeadPosition(); pos;) {
    auto next = CPdfiumPageObjects::GetNextPosition(pos);
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object && object->IsText()) {
      if (std::find(keep.begin(), keep.end(), object) == keep.end() && !IsRasterText(object->AsText(), keepType3Text))
        objects->Remove(pos);
    } else if (object && object->IsForm() && depth < extract_limits::kMaxFormDepth) {
      RemoveTextIn(object->AsForm()->GetForm(), keep, keepType3Text, depth + 1);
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

bool IsRasterText(const CPdfiumTextObject* text, bool keepType3Text) {
  CPdfiumFont* font = text ? text->GetFont() : nullptr;
  if (!font) return false;
  bool unicodeTest = false;
  if (font->IsType3Font()) {
    if (!keepType3Text) return true;
    unicodeTest = true;
  } else {
    unicodeTest = font->GetFontFileKind() != PdfiumFontFileKind::kNone;
  }
  if (unicodeTest) {
    CPdfiumWideString unicode;
    CTextObjectRef(const_cast<CPdfiumTextObject*>(text)).GetText(&unicode, 0, -1);
    if (unicode.IsEmpty()) return true;
    for (size_t i = 0; i < unicode.GetLength(); ++i) {
      const int32_t c = static_cast<int32_t>(unicode[i]);
      if (c < 32 && c != 7 && c != 9 && c != 10) return true;
    }
  }
  return font->GetBaseFontName().Contains("ZapfDingbats");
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
  if (text->textState.GetRenderMode() == PdfiumTextRenderMode::kInvisible) return;
  if (ObjectFillAlpha(text) == 0 && ObjectStrokeAlpha(text) == 0) return;
  if (IsRasterText(text, context.keepType3Text != 0)) {
    if (context.collector) context.collector->AddObjectAsRaster(text, matrix);
    ++context.rasterizedTextCount;
    return;
  }
  if (!context.textPage) return;
  CPdfiumFont* font = text->GetFont();
  const CPdfiumMatrix textMatrix = text->GetTextMatrix();
  CTextObjectRef ref(text);
  std::vector<uint32_t> unicode;
  const size_t items = text->CountItems();
  for (size_t i = 0; i < items; ++i) {
    if (text->GetCharCodes()[i] == CPdfiumTextObject::kCharKerning) continue;
    const CaptureCharInfo info = GetCharInfo(text, i);
    const CPdfiumPoint origin = ref.GetItemOriginOnPage(static_cast<int>(i), textMatrix);
    unicode.clear();
    if (font) {
      const CPdfiumWideString chars = font->UnicodeFromCharCode(info.code);
      for (size_t k = 0; k < chars.GetLength(); ++k) unicode.push_back(static_cast<uint32_t>(chars[k]));
    }
    context.textPage->AddChar(text, matrix, origin.x, origin.y, info.advanceX, info.advanceY, info.code,
                              info.byteCount, unicode.data(), static_cast<int32_t>(unicode.size()));
  }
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
  for (size_t i = 0; i < record.context->GetLayerCount(); ++i)
    RemoveTextIn(record.context->GetLayer(i)->objectHolder, keep, record.keepType3Text, 0);
}

void RemoveObjects(CPageRenderRecord& record, const std::vector<CPdfiumPageObject*>& objects) {
  if (!record.context) return;
  CopyLayers(*record.context);
  for (size_t i = 0; i < record.context->GetLayerCount(); ++i) {
    for (const CPdfiumPageObject* object : objects) FindIn(record.context->GetLayer(i)->objectHolder, object, 0);
  }
}

bool FindElementInTree(CPdfiumPageObjects* objects, const CPdfiumPageObject* object) { return FindIn(objects, object, 0); }
