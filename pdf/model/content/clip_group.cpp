/*
 * Wraps a group's records in a saved state that carries their clip; Begin opens it and End must
 * follow to close it.
 */
#include "pdf/model/content/clip_group.h"

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_text_object.h"

bool CClipGroup::Begin(std::string* out) {
  if (!context_ || !clip_ || (clip_->GetPathCount() == 0 && clip_->GetTextCount() == 0)) return false;
  for (size_t i = 0; i < clip_->GetTextCount(); ++i) {
    // A clip text object would stand in no text block.
    if (clip_->GetText(i)) return false;
  }
  SaveState(out);
  for (size_t i = 0; i < clip_->GetPathCount(); ++i) {
    const CPdfiumPath path = clip_->GetPath(i);
    // An empty path still clips, namely everything away, so it is written as a single point rather
    // than skipped.
    if (path && !path->IsEmpty()) {
      CPdfiumPathData placed = *path.GetObject();
      placed.Transform(context_->formMatrix);
      context_->WritePath(out, placed, 0, 0);
      *out += clip_->GetClipType(i) == PdfiumFillMode::kWinding ? "W\nn\n" : "W*\nn\n";
    } else {
      *out += "0 0 m\nW\nn\n";
    }
  }
  if (clip_->GetTextCount() > 0) {
    *out += "BT\n7 Tr\n";
    // Records the mode just written, so that the tracked state matches the output.
    context_->InForce().textState.GetWritable()->renderMode = PdfiumTextRenderMode::kClip;
  }
  return true;
}

bool CClipGroup::End(std::string* out) {
  // The text block opened in Begin has to close before the saved state does.
  if (clip_ && clip_->GetTextCount() > 0) *out += "ET\n";
  return CRewriteRecord::End(out);
}
