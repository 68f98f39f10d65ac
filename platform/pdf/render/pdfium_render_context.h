#pragma once

// CPdfiumRenderContext: what one render draws: a list of layers, each a
// page-object holder (a page, a form, any object list) with the matrix
// that maps it to the device. Layers are views: the context owns none of
// the holders it is given, only the copies ReplaceLayerHolder makes. A
// context is made for a page (its resources, document and render cache
// apply) or for a document alone (objects without page resources).

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/render/pdfium_render_budget.h"

class CPdfiumDocument;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumPageRenderCache;
class CPdfiumRenderDevice;
struct CPdfiumRenderOptions;

class CPdfiumRenderContext {
 public:
  struct Layer {
    CPdfiumPageObjects* objectHolder = nullptr;
    CPdfiumMatrix matrix;
  };

  // A context for `page` (its document and its page's render cache).
  explicit CPdfiumRenderContext(CPdfiumPageObjects* page);
  // A context for a document alone, with a render cache of its own.
  explicit CPdfiumRenderContext(CPdfiumDocument* document);
  ~CPdfiumRenderContext();
  CPdfiumRenderContext(const CPdfiumRenderContext&) = delete;
  CPdfiumRenderContext& operator=(const CPdfiumRenderContext&) = delete;

  // The page; null for a document context.
  CPdfiumPageObjects* GetPage() const { return page_; }
  CPdfiumDocument* GetDocument() const { return document_; }
  // The cache of decoded images; never null.
  CPdfiumPageRenderCache* GetRenderCache() const { return cache_; }

  // Appends a layer drawing `holder` (not owned; null is ignored) through
  // `matrix`.
  void AppendLayer(CPdfiumPageObjects* holder, const CPdfiumMatrix& matrix);
  size_t GetLayerCount() const { return layers_.size(); }
  // The layer at `index`; null out of range.
  Layer* GetLayer(size_t index);
  const Layer* GetLayer(size_t index) const;
  // Removes every layer (and the copies made for them).
  void ClearLayers();

  // Replaces the holder of layer `index` by a copy that lists the same
  // objects without owning them; form objects are copied the same way, so
  // that objects can be taken out of the layer's lists, forms included,
  // while the page keeps them all. The copies have the parse state of
  // what they copy. Returns the copy (owned by the context); null out of
  // range.
  CPdfiumPageObjects* ReplaceLayerHolder(size_t index);

  // Page objects the context's users keep out of removals (the keep list).
  std::vector<CPdfiumPageObject*>& GetKeepList() { return keep_; }
  const std::vector<CPdfiumPageObject*>& GetKeepList() const { return keep_; }

  // Draws every layer onto `device` to the end; `lastMatrix` (may be null)
  // is applied after each layer's matrix.
  void Render(CPdfiumRenderDevice* device, const CPdfiumRenderOptions* options,
              const CPdfiumMatrix* lastMatrix = nullptr);

  // What the render under way has spent on nested content, every layer
  // together; Render and the progressive renderer's Start begin it anew.
  CPdfiumRenderBudget* GetBudget() { return &budget_; }
  void ResetBudget() { budget_ = CPdfiumRenderBudget(); }

 private:
  CPdfiumPageObjects* page_ = nullptr;
  CPdfiumDocument* document_ = nullptr;
  CPdfiumPageRenderCache* cache_ = nullptr;
  std::unique_ptr<CPdfiumPageRenderCache> ownCache_;
  std::vector<Layer> layers_;
  std::vector<std::unique_ptr<CPdfiumPageObjects>> copies_;
  std::vector<std::unique_ptr<CPdfiumPageObject>> copiedObjects_;
  std::vector<CPdfiumPageObject*> keep_;
  CPdfiumRenderBudget budget_;
};
