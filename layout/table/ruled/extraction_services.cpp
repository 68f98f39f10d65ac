/*
 * Removes objects from the layout run's layers by counting the entries each object should lose,
 * then walking layer after layer until the counts are used up. The counts carry over between
 * layers, so what one layer lacks may come from the next.
 */
#include "layout/table/ruled/extraction_services.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/path_tests.h"
#include "layout/table/ruled/ruled_limits.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_render_context.h"

bool IsBoxOutlinePath(const CPathElement& element, float minSide) { return IsRectanglePath(element); }

namespace {

using PendingObjects = std::unordered_map<const CPdfiumPageObject*, size_t>;

// Unlinks, in one walk of `root` and the forms it draws (depth first),
// the first entries of the pending objects, counting them off; lists that
// own their objects are searched but not changed. Answers how many went.
size_t UnlinkFromTree(CPdfiumPageObjects* root, PendingObjects& pending, size_t& left) {
  struct Level {
    CPdfiumPageObjects* list;
    PdfiumObjectPosition next;
    int depth;
  };
  size_t removed = 0;
  // Walks a form drawn several times only once per layer, and ends cycles of forms.
  std::unordered_set<const CPdfiumPageObjects*> visited{root};
  std::vector<Level> stack{{root, root->GetHeadPosition(), 0}};
  while (!stack.empty() && left > 0) {
    Level& level = stack.back();
    const int depth = level.depth;
    if (!level.next) {
      stack.pop_back();
      continue;
    }
    const PdfiumObjectPosition position = level.next;
    // Moved on before the entry is unlinked or the stack grows: unlinking must not cut the walk
    // off, and push_back may invalidate `level`.
    level.next = CPdfiumPageObjects::GetNextPosition(position);
    CPdfiumPageObject* entry = CPdfiumPageObjects::GetObjectAt(position);
    if (!entry) continue;
    auto wanted = pending.find(entry);
    if (wanted != pending.end() && wanted->second > 0) {
      // The count stays, so a later list can still give up its entry.
      if (level.list->OwnsObjects()) continue;
      --wanted->second;
      --left;
      level.list->Unlink(position);
      ++removed;
      continue;
    }
    CPdfiumFormObject* form = entry->AsForm();
    CPdfiumPageObjects* content = form ? form->GetForm() : nullptr;
    // Depth is tested before the insert, so content refused as too deep is not marked visited and
    // can still be reached by a shorter way.
    if (content && depth < ruled_limits::kMaxFormDepth && visited.insert(content).second) {
      stack.push_back({content, content->GetHeadPosition(), depth + 1});
    }
  }
  return removed;
}

}  // namespace

size_t RemoveFromRunLayers(CLayoutPage& page, const std::vector<const CPdfiumPageObject*>& objects) {
  if (objects.empty() || !page.runLayers) return 0;
  PendingObjects pending;
  size_t left = 0;
  for (const CPdfiumPageObject* object : objects) {
    if (!object) continue;
    // For A, A, B this holds A at 2 and B at 1, with `left` at 3.
    ++pending[object];
    ++left;
  }
  size_t removed = 0;
  for (size_t index = 0; index < page.runLayers->GetLayerCount() && left > 0; ++index) {
    const CPdfiumRenderContext::Layer* layer = page.runLayers->GetLayer(index);
    if (layer && layer->objectHolder) removed += UnlinkFromTree(layer->objectHolder, pending, left);
  }
  return removed;
}
