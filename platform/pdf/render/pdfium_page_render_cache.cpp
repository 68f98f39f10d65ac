#include "platform/pdf/render/pdfium_page_render_cache.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/render/render_limits.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// Private-data key of the document's render cache store.
constexpr uint32_t kRenderCacheKey = 0x52454E44;  // "REND"

// Dictionary keys that do not change an image's pixels and may lead far
// into the document; the key leaves them out.
constexpr std::string_view kSkippedKeys[] = {"Metadata", "OC", "Parent", "Alternates", "StructParent",
                                             "StructParents", "OPI", "AF", "Measure", "PtData", "Name", "ID"};

// Builds the content key of an image stream: every object its dictionary
// reaches written out, streams as their object number, generation and
// content stamp.
class ImageKeyWriter {
 public:
  explicit ImageKeyWriter(std::string* key) : key_(key) {}

  // False when the objects reached pass the limits.
  bool WriteStream(const CPdfiumStream* stream, int depth) {
    Tag('S');
    Number(stream->GetObjNum());
    Number(stream->GetGenNum());
    Number(stream->GetContentStamp());
    if (!visited_.insert(stream).second) return true;
    return Write(stream->GetDict(), depth + 1);
  }

 private:
  bool Write(const CPdfiumObject* object, int depth) {
    if (++objects_ > pdfium_render_limits::kMaxImageKeyObjects || depth > pdfium_render_limits::kMaxImageKeyDepth)
      return false;
    if (!object) {
      Tag('0');
      return true;
    }
    switch (object->GetKind()) {
      case PdfiumObjectKind::kReference: {
        const CPdfiumReference* reference = object->AsReference();
        const CPdfiumObject* target = object->GetDirect();
        Tag('R');
        Number(reference->GetRefObjNum());
        Number(reference->GetRefGenNum());
        if (!target) {
          Tag('0');
          return true;
        }
        if (const CPdfiumStream* stream = target->AsStream()) return WriteStream(stream, depth);
        // An indirect object met again is named by its number only.
        if (!visited_.insert(target).second) {
          Tag('V');
          return true;
        }
        return Write(target, depth + 1);
      }
      case PdfiumObjectKind::kStream:
        return WriteStream(object->AsStream(), depth);
      case PdfiumObjectKind::kDictionary: {
        const CPdfiumDictionary* dict = object->AsDictionary();
        Tag('D');
        Number(dict->GetCount());
        for (size_t i = 0; i < dict->GetCount(); ++i) {
          const CPdfiumByteString& name = dict->GetKeyAt(i);
          const std::string_view view(name.c_str(), name.GetLength());
          if (std::find(std::begin(kSkippedKeys), std::end(kSkippedKeys), view) != std::end(kSkippedKeys)) continue;
          Text(view);
          if (!Write(dict->GetValueAt(i), depth + 1)) return false;
        }
        return true;
      }
      case PdfiumObjectKind::kArray: {
        const CPdfiumArray* array = object->AsArray();
        Tag('A');
        Number(array->GetCount());
        for (size_t i = 0; i < array->GetCount(); ++i) {
          if (!Write(array->GetObjectAt(i), depth + 1)) return false;
        }
        return true;
      }
      default: {
        // Scalars by kind and text (a number's text tells integers from
        // reals).
        Tag(static_cast<char>('a' + static_cast<int>(object->GetKind())));
        const CPdfiumByteString text = object->GetString();
        Text(std::string_view(text.c_str(), text.GetLength()));
        return true;
      }
    }
  }

  void Tag(char tag) { key_->push_back(tag); }
  void Number(uint64_t value) { key_->append(reinterpret_cast<const char*>(&value), sizeof(value)); }
  void Text(std::string_view text) {
    Number(text.size());
    key_->append(text);
  }

  std::string* key_;
  std::set<const CPdfiumObject*> visited_;
  size_t objects_ = 0;
};

}  // namespace

// The decoded images of a document (or of a cache alone), with their
// budget and clock, and the page caches that draw from them.
struct CPdfiumPageRenderCache::Store {
  struct Entry {
    std::shared_ptr<const CPdfiumBitmap> bitmap;
    size_t bytes = 0;
    uint64_t lastUse = 0;
    // The page caches listing the image.
    size_t holders = 0;
  };
  std::map<std::string, Entry> images;
  // The keys in order of last use.
  std::map<uint64_t, std::string> byUse;
  std::map<const CPdfiumDictionary*, std::unique_ptr<CPdfiumPageRenderCache>> pages;
  // Drawn forms of kept images, with their own budget and order of use.
  struct Form {
    std::shared_ptr<void> form;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  std::map<std::string, Form> forms;
  std::map<uint64_t, std::string> formsByUse;
  size_t formBytes = 0;
  size_t bytes = 0;
  uint64_t clock = 0;
  size_t decodes = 0;

  void Touch(Entry& entry, const std::string& key) {
    byUse.erase(entry.lastUse);
    entry.lastUse = ++clock;
    byUse.emplace(entry.lastUse, key);
  }
  void Drop(const std::string& key) {
    auto found = images.find(key);
    if (found == images.end()) return;
    bytes -= found->second.bytes;
    byUse.erase(found->second.lastUse);
    images.erase(found);
  }
  // Drops the least recently used images no page holds until their bytes
  // fit `limit`.
  void TrimReleased(size_t limit) {
    size_t released = 0;
    for (const auto& [key, entry] : images) released += entry.holders == 0 ? entry.bytes : 0;
    for (auto it = byUse.begin(); it != byUse.end() && released > limit;) {
      const Entry& entry = images.find(it->second)->second;
      const std::string key = (it++)->second;
      if (entry.holders != 0) continue;
      released -= entry.bytes;
      Drop(key);
    }
  }
  void TouchForm(Form& form, const std::string& key) {
    formsByUse.erase(form.lastUse);
    form.lastUse = ++clock;
    formsByUse.emplace(form.lastUse, key);
  }
  // Drops the least recently used forms until they fit their budget.
  void TrimForms() {
    while ((formBytes > pdfium_render_limits::kMaxDrawnFormBytes ||
            forms.size() > pdfium_render_limits::kMaxDrawnFormEntries) &&
           !formsByUse.empty()) {
      auto found = forms.find(formsByUse.begin()->second);
      formBytes -= found->second.bytes;
      formsByUse.erase(formsByUse.begin());
      forms.erase(found);
    }
  }
  // Drops the least recently used images until the bytes fit `limit` and
  // the entries the entry cap.
  void Trim(size_t limit) {
    while ((bytes > limit || images.size() > pdfium_render_limits::kMaxImageCacheEntries) && !byUse.empty()) {
      const std::string oldest = byUse.begin()->second;
      Drop(oldest);
    }
  }
};

CPdfiumPageRenderCache::CPdfiumPageRenderCache() : ownStore_(std::make_unique<Store>()), store_(ownStore_.get()) {}
CPdfiumPageRenderCache::~CPdfiumPageRenderCache() = default;

CPdfiumPageRenderCache* CPdfiumPageRenderCache::Get(CPdfiumDocument* document, const CPdfiumDictionary* pageDict) {
  if (!document || !pageDict) return nullptr;
  auto* store = static_cast<Store*>(document->GetPrivateData(kRenderCacheKey));
  if (!store) {
    store = new Store();
    document->SetPrivateData(kRenderCacheKey, store, [](void* record) { delete static_cast<Store*>(record); });
  }
  auto& cache = store->pages[pageDict];
  if (!cache) {
    cache = std::make_unique<CPdfiumPageRenderCache>();
    cache->ownStore_.reset();
    cache->store_ = store;
  }
  return cache.get();
}

CPdfiumPageRenderCache* CPdfiumPageRenderCache::Find(const CPdfiumDocument* document,
                                                     const CPdfiumDictionary* pageDict) {
  if (!document || !pageDict) return nullptr;
  const auto* store = static_cast<const Store*>(document->GetPrivateData(kRenderCacheKey));
  if (!store) return nullptr;
  auto found = store->pages.find(pageDict);
  return found == store->pages.end() ? nullptr : found->second.get();
}

std::unique_ptr<CPdfiumBitmap> PdfiumLoadDrawableImage(const CPdfiumImage* image,
                                                       IPdfiumColorSpaceSource* colorSpaces) {
  if (!image || !image->GetStream()) return nullptr;
  CPdfiumImageLoader loader;
  CPdfiumImageLoadOptions options;
  options.colorSpaces = colorSpaces;
  if (loader.Load(image->GetStream(), options) != PdfiumImageLoadStatus::kDone) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap = loader.DetachBitmap();
  std::unique_ptr<CPdfiumBitmap> mask = loader.DetachMask();
  if (!bitmap || loader.IsImageMask() || !mask) return bitmap;
  // A mask finer than the image keeps its detail: the image is brought to
  // the mask's size (within the bitmap cap) before the mask becomes alpha.
  if (mask->GetWidth() > bitmap->GetWidth() || mask->GetHeight() > bitmap->GetHeight()) {
    const int w = std::max(mask->GetWidth(), bitmap->GetWidth());
    const int h = std::max(mask->GetHeight(), bitmap->GetHeight());
    if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4 <= pdfium_limits::kMaxBitmapBytes / 2) {
      if (auto larger = bitmap->StretchTo(w, h, pdfium_stretch::kSubsample)) bitmap = std::move(larger);
    }
  }
  if (bitmap->GetBPP() < 8 || !bitmap->GetPalette().empty()) bitmap->ConvertFormat(fmt::kRgb);
  if (!bitmap->SetAlphaMask(mask.get())) return bitmap;
  return bitmap;
}

std::shared_ptr<const CPdfiumBitmap> CPdfiumPageRenderCache::GetImage(const CPdfiumImage* image,
                                                                      IPdfiumColorSpaceSource* colorSpaces,
                                                                      std::string* contentKey) {
  if (contentKey) contentKey->clear();
  if (!image || !image->GetStream()) return nullptr;
  std::string key;
  if (image->IsInline() || !ImageKeyWriter(&key).WriteStream(image->GetStream(), 0)) {
    ++store_->decodes;
    return PdfiumLoadDrawableImage(image, colorSpaces);
  }
  if (contentKey) *contentKey = key;
  auto found = store_->images.find(key);
  if (found != store_->images.end()) {
    store_->Touch(found->second, found->first);
    if (used_.insert(key).second) ++found->second.holders;
    return found->second.bitmap;
  }
  std::shared_ptr<const CPdfiumBitmap> bitmap = PdfiumLoadDrawableImage(image, colorSpaces);
  ++store_->decodes;
  Store::Entry entry;
  entry.bitmap = bitmap;
  if (bitmap) {
    entry.bytes = bitmap->GetBufferSize();
    if (bitmap->GetAlphaMask()) entry.bytes += bitmap->GetAlphaMask()->GetBufferSize();
  }
  auto [placed, inserted] = store_->images.emplace(key, std::move(entry));
  store_->bytes += placed->second.bytes;
  store_->Touch(placed->second, placed->first);
  placed->second.holders = 1;
  used_.insert(std::move(key));
  // Keep memory bounded between the host's own trims: the oldest images
  // of the document go once its pages' images pass the budget together
  // (the newest stays even when it alone is larger).
  store_->Trim(std::max(pdfium_render_limits::kDefaultImageCacheBytes, placed->second.bytes));
  return bitmap;
}

size_t CPdfiumPageRenderCache::GetCacheSize() const {
  size_t total = 0;
  for (const std::string& key : used_) {
    if (auto found = store_->images.find(key); found != store_->images.end()) total += found->second.bytes;
  }
  return total;
}

void CPdfiumPageRenderCache::CacheOptimization(size_t limit) {
  std::vector<std::pair<uint64_t, std::string>> order;
  size_t total = 0;
  for (auto it = used_.begin(); it != used_.end();) {
    auto found = store_->images.find(*it);
    if (found == store_->images.end()) {
      it = used_.erase(it);
      continue;
    }
    total += found->second.bytes;
    order.emplace_back(found->second.lastUse, *it);
    ++it;
  }
  if (total <= limit) return;
  std::sort(order.begin(), order.end());
  for (const auto& [use, key] : order) {
    if (total <= limit) break;
    total -= store_->images.find(key)->second.bytes;
    store_->Drop(key);
    used_.erase(key);
  }
}

void CPdfiumPageRenderCache::ClearAll() {
  // The page lets its images go; they stay for other pages within the
  // budget of released images (their keys change with their content, so
  // none can be drawn stale).
  for (const std::string& key : used_) {
    if (auto found = store_->images.find(key); found != store_->images.end() && found->second.holders > 0)
      --found->second.holders;
  }
  used_.clear();
  store_->TrimReleased(pdfium_render_limits::kReleasedImageCacheBytes);
}

size_t CPdfiumPageRenderCache::GetDecodeCount() const { return store_->decodes; }

std::shared_ptr<void> CPdfiumPageRenderCache::FindDrawnForm(const std::string& key) {
  auto found = store_->forms.find(key);
  if (found == store_->forms.end()) return nullptr;
  store_->TouchForm(found->second, found->first);
  return found->second.form;
}

void CPdfiumPageRenderCache::KeepDrawnForm(const std::string& key, std::shared_ptr<void> form, size_t bytes) {
  if (!form || bytes > pdfium_render_limits::kMaxDrawnFormBytes) return;
  auto [placed, inserted] = store_->forms.try_emplace(key);
  if (!inserted) store_->formBytes -= placed->second.bytes;
  placed->second.form = std::move(form);
  placed->second.bytes = bytes;
  store_->formBytes += bytes;
  store_->TouchForm(placed->second, placed->first);
  store_->TrimForms();
}

size_t CPdfiumPageRenderCache::GetDrawnFormBytes() const { return store_->formBytes; }
