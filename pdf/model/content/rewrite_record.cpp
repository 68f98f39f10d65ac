#include "pdf/model/content/rewrite_record.h"

#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/page/pdfium_page_object.h"

bool CRewriteRecord::End(std::string* out) {
  if (saved_) {
    *out += "Q\n";
    context_->PopState();
    saved_ = false;
  }
  return context_ != nullptr;
}

const CPdfiumClipPath* CRewriteRecord::GetClip() const { return object_ ? &object_->clipPath : nullptr; }

void CRewriteRecord::SaveState(std::string* out) {
  if (context_->IsSingleObject()) return;
  *out += "q\n";
  context_->PushState();
  saved_ = true;
}

bool CRewriteRecord::WriteStates(std::string* out, bool inTextBlock, bool* restarted) {
  if ((stateMask & 1) && !context_->WriteGeneralState(out, *object_, inTextBlock, restarted)) return false;
  if ((stateMask & 2) && !context_->WriteColors(out, *object_)) return false;
  if ((stateMask & 4) && !context_->WriteLineState(out, *object_)) return false;
  if ((stateMask & 8) && !context_->WriteTextState(out, *object_, clipMode)) return false;
  return true;
}

bool CRewriteRecord::WriteStatesKeepingTransformation(std::string* out) {
  const CPdfiumMatrix transformation = context_->GetTransformation();
  const bool written = WriteStates(out);
  context_->SetTransformation(transformation);
  return written;
}

bool CRewriteGroup::Write(std::string* out) {
  for (auto& child : children_) {
    if (!child->Begin(out) || !child->Write(out) || !child->End(out)) return false;
  }
  return true;
}

void CRewriteGroup::AddChild(std::unique_ptr<CRewriteRecord> child) {
  child->SetParent(this);
  children_.push_back(std::move(child));
}
