#include "pdf/model/pdf_resource_cache.h"

#include <set>
#include <utility>

#include "pdf/model/font_embedder_store.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

// Calls `visit` with the Resources dictionary of every node of the page
// tree, pages and intermediate nodes alike, in tree order. Each node is
// visited once; nodes below the page-tree depth limit count as absent.
template <typename F>
void ForEachTreeResources(CPdfiumDocument* document, F&& visit) {
  CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  CPdfiumDictionary* pages = catalog ? catalog->GetDictFor("Pages") : nullptr;
  if (!pages) return;
  std::set<const CPdfiumDictionary*> visited;
  // Nodes still to walk, with their depth; kids are pushed last first so
  // that they come off in order.
  std::vector<std::pair<CPdfiumDictionary*, int>> work = {{pages, 0}};
  while (!work.empty()) {
    auto [node, depth] = work.back();
    work.pop_back();
    if (!visited.insert(node).second) continue;
    if (CPdfiumDictionary* resources = node->GetDictFor("Resources")) visit(resources);
    if (depth >= pdfium_limits::kMaxPageTreeDepth) continue;
    const CPdfiumArray* kids = node->GetArrayFor("Kids");
    if (!kids) continue;
    for (size_t i = kids->GetCount(); i-- > 0;) {
      if (CPdfiumDictionary* kid = kids->GetDictAt(i)) work.emplace_back(kid, depth + 1);
    }
  }
}

// The fonts of a Font dictionary, each resolved value other than null once
// (in order of first finding); a direct font dictionary is made indirect
// first, as it is (fonts loaded from it keep their dictionary).
void CollectFontsOf(CPdfiumDocument* document, CPdfiumDictionary* fonts, std::set<const CPdfiumObject*>* found,
                    std::vector<CPdfiumDictionary*>* list) {
  if (!fonts) return;
  for (size_t i = 0; i < fonts->GetCount(); ++i) {
    CPdfiumObject* value = fonts->GetValueAt(i) ? fonts->GetValueAt(i)->GetDirect() : nullptr;
    if (!value || value->IsNull()) continue;
    if (value->IsDirect() && value->IsDictionary()) {
      value = fonts->MakeIndirectFor(fonts->GetKeyAt(i).AsView(), document);
      if (!value) continue;
    }
    if (!found->insert(value).second) continue;
    if (CPdfiumDictionary* dict = value->AsDictionary()) list->push_back(dict);
  }
}

}  // namespace

CPdfResourceCache::CPdfResourceCache(CPdfiumDocument* document) : document_(document) {}

CPdfResourceCache::~CPdfResourceCache() {
  forms_.clear();
  images_.clear();
  fonts_.clear();
  if (CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_)) {
    for (const auto& [dict, font] : loadedFonts_) cache->ReleaseFont(font);
  }
}

void CPdfResourceCache::CollectResources(std::string_view category) {
  if (category == "Font") {
    CollectFonts();
  } else if (category == "Image") {
    CollectImages();
  }
}

void CPdfResourceCache::CollectFonts() {
  fonts_.clear();
  std::set<const CPdfiumObject*> found;
  std::vector<CPdfiumDictionary*> list;
  ForEachTreeResources(document_, [&](CPdfiumDictionary* resources) {
    CollectFontsOf(document_, resources->GetDictFor("Font"), &found, &list);
    // The fonts of the form XObjects these resources name (not of forms
    // nested inside them).
    const CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
    if (!xobjects) return;
    for (size_t i = 0; i < xobjects->GetCount(); ++i) {
      CPdfiumObject* stored = xobjects->GetValueAt(i);
      if (!stored || !stored->IsReference()) continue;
      CPdfiumObject* target = stored->GetDirect();
      CPdfiumStream* stream = target ? target->AsStream() : nullptr;
      if (!stream || stream->GetDict()->GetNameFor("Subtype") != "Form") continue;
      const CPdfiumDictionary* formResources = stream->GetDict()->GetDictFor("Resources");
      if (formResources) CollectFontsOf(document_, formResources->GetDictFor("Font"), &found, &list);
    }
  });
  fonts_ = std::move(list);
}

void CPdfResourceCache::CollectImages() {
  images_.clear();
  ForEachTreeResources(document_, [&](CPdfiumDictionary* resources) {
    const CPdfiumDictionary* xobjects = resources->GetDictFor("XObject");
    if (!xobjects) return;
    for (size_t i = 0; i < xobjects->GetCount(); ++i) {
      CPdfiumObject* value = xobjects->GetValueAt(i) ? xobjects->GetValueAt(i)->GetDirect() : nullptr;
      CPdfiumStream* stream = value ? value->AsStream() : nullptr;
      if (!stream || stream->GetDict()->GetNameFor("Subtype") != "Image") continue;
      auto image = std::make_unique<CPdfiumImage>(document_, stream);
      // An image without a usable size does not load.
      if (image->GetPixelWidth() == 0 || image->GetPixelHeight() == 0) continue;
      images_.push_back(std::move(image));
    }
  });
}

CPdfiumFont* CPdfResourceCache::GetFont(int index) {
  if (index < 0 || index >= GetFontCount()) return nullptr;
  CPdfiumDictionary* dict = fonts_[index];
  if (auto it = loadedFonts_.find(dict); it != loadedFonts_.end()) return it->second;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_);
  CPdfiumFont* font = cache ? cache->GetFont(dict) : nullptr;
  if (font) loadedFonts_.emplace(dict, font);
  return font;
}

void CPdfResourceCache::RemoveFont(int index) {
  if (index < 0 || index >= GetFontCount()) return;
  fonts_.erase(fonts_.begin() + index);
}

void CPdfResourceCache::AddFont(CPdfiumFont* font) {
  if (font && font->GetFontDict()) fonts_.push_back(font->GetFontDict());
}

CFontEmbedder* CPdfResourceCache::GetFontEmbedder(CPdfiumFont* font, const CPdfiumWideString& text) {
  IFontEmbedderStore* store = FindFontEmbedderStore(document_);
  return store ? store->GetFontEmbedder(font, text) : nullptr;
}

CPdfiumImage* CPdfResourceCache::GetImage(int index) const {
  return index < 0 || index >= GetImageCount() ? nullptr : images_[index].get();
}

void CPdfResourceCache::RemoveImage(int index) {
  if (index < 0 || index >= GetImageCount()) return;
  images_.erase(images_.begin() + index);
}

void CPdfResourceCache::AddImage(std::unique_ptr<CPdfiumImage> image) {
  if (image) images_.push_back(std::move(image));
}

CPdfiumForm* CPdfResourceCache::KeepForm(CPdfiumDocument* document, CPdfiumDictionary* dict) {
  dict->SetNewFor<CPdfiumDictionary>("Resources");
  auto stream = std::make_unique<CPdfiumStream>(std::unique_ptr<CPdfiumDictionary>(dict));
  CPdfiumStream* raw = stream.get();
  if (!document->AddIndirectObject(std::move(stream))) return nullptr;
  auto form = std::make_unique<CPdfiumForm>(document, nullptr, raw, nullptr);
  CPdfiumForm* kept = form.get();
  forms_.push_back(std::move(form));
  return kept;
}

CPdfiumForm* CPdfResourceCache::CreateFormXObject(CPdfiumDocument* document, const CPdfiumRect& box) {
  if (!document) return nullptr;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Form");
  dict->SetRectFor("BBox", box);
  CPdfiumForm* form = KeepForm(document, dict.release());
  if (form) form->SetTransparency(CPdfiumPageObjects::kTransparencyGroup);
  return form;
}

CPdfiumForm* CPdfResourceCache::CreateTilingPattern(CPdfiumDocument* document, const CPdfiumRect& box, float xStep,
                                                    float yStep, int paintType, int tilingType) {
  if (!document) return nullptr;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "Pattern");
  dict->SetNewFor<CPdfiumNumber>("PatternType", int32_t{1});
  dict->SetRectFor("BBox", box);
  dict->SetNewFor<CPdfiumNumber>("PaintType", static_cast<int32_t>(paintType));
  dict->SetNewFor<CPdfiumNumber>("TilingType", static_cast<int32_t>(tilingType));
  dict->SetNewFor<CPdfiumNumber>("XStep", static_cast<int32_t>(xStep));
  dict->SetNewFor<CPdfiumNumber>("YStep", static_cast<int32_t>(yStep));
  return KeepForm(document, dict.release());
}

void CPdfResourceCache::AddFormObject(std::unique_ptr<CPdfiumForm> form) {
  if (form) forms_.push_back(std::move(form));
}
