/*
 * Carries out one reversible edit of page artefacts through the hooks of the wiring table: Redo
 * makes the change and Undo runs the opposite. Add and remove act on the first content only,
 * replace exchanges two content lists, and clear trades the element's item list with held_. Both
 * calls set the last error to success on entry and to kInvalidOperation on failure. They must
 * alternate, starting with Redo, since undoing a clear relies on held_ having been filled.
 */
#include "pdf/api/artifact_edit_step.h"

#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

namespace {

void ReleaseAll(ArtifactContentVector* list) {
  for (IPdfArtifactContent* content : *list) {
    if (content) content->Release();
  }
  list->clear();
}

bool Failed() {
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

}  // namespace

CArtifactEditStep::CArtifactEditStep(Kind kind, IPdfUnknown* manager, ArtifactContentVector contents,
                                     ArtifactContentVector old, ArtifactContentVector* items)
    : kind_(kind), manager_(manager), contents_(std::move(contents)), old_(std::move(old)), items_(items) {
  if (manager_) manager_->AddRef();
  for (IPdfArtifactContent* content : contents_) {
    if (content) content->AddRef();
  }
  for (IPdfArtifactContent* content : old_) {
    if (content) content->AddRef();
  }
}

CArtifactEditStep::~CArtifactEditStep() {
  ReleaseAll(&contents_);
  ReleaseAll(&old_);
  // A clear moves pointers between the item list and held_ without touching their counts, so
  // whatever is left in held_ is released here.
  ReleaseAll(&held_);
  if (manager_) manager_->Release();
}

bool CArtifactEditStep::Replace(const ArtifactContentVector& apply, const ArtifactContentVector& remove,
                                IPdfProgress* progress) {
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  // The pages change first; when that fails the item list is left as it was.
  if (!wiring.replaceContents(manager_, apply, remove, progress)) return Failed();
  if (items_ && wiring.removeEqualContent && wiring.addContentIfNew) {
    // Removal goes before addition, so a content found in both lists is still listed at the end.
    for (IPdfArtifactContent* content : remove) wiring.removeEqualContent(content, items_);
    for (IPdfArtifactContent* content : apply) wiring.addContentIfNew(content, items_);
  }
  return true;
}

bool CArtifactEditStep::Redo(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager_ || !wiring.applyContent) return Failed();
  switch (kind_) {
    case Kind::kAdd:
      // Failed() returns false, so here it only adds the error code to the result.
      return (!contents_.empty() && wiring.applyContent(manager_, contents_[0], progress)) || Failed();
    case Kind::kRemove:
      return (!contents_.empty() && wiring.removeContent(manager_, contents_[0], progress)) || Failed();
    case Kind::kReplace: return Replace(contents_, old_, progress);
    case Kind::kClear:
      if (!items_ || !wiring.removeAll(manager_, progress)) return Failed();
      // With 3 items listed and held_ empty at this point, the list ends with 0 and held_ with 3;
      // Undo swaps them back.
      std::swap(*items_, held_);
      return true;
  }
  return Failed();
}

bool CArtifactEditStep::Undo(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager_ || !wiring.applyContent) return Failed();
  switch (kind_) {
    case Kind::kAdd:
      return (!contents_.empty() && wiring.removeContent(manager_, contents_[0], progress)) || Failed();
    case Kind::kRemove:
      return (!contents_.empty() && wiring.applyContent(manager_, contents_[0], progress)) || Failed();
    case Kind::kReplace: return Replace(old_, contents_, progress);
    case Kind::kClear:
      if (!items_ || !wiring.replaceContents(manager_, held_, {}, progress)) return Failed();
      std::swap(*items_, held_);
      return true;
  }
  return Failed();
}
