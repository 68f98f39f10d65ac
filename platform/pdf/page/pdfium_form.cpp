#include "platform/pdf/page/pdfium_form.h"

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

CPdfiumDictionary* FormResources(CPdfiumStream* stream) {
  return stream ? stream->GetDict()->GetDictFor("Resources") : nullptr;
}

}  // namespace

CPdfiumForm::CPdfiumForm(CPdfiumDocument* document, CPdfiumDictionary* pageResources, CPdfiumStream* stream,
                         CPdfiumDictionary* parentResources)
    : CPdfiumPageObjects(document, stream ? stream->GetDict() : nullptr, FormResources(stream), parentResources,
                         pageResources),
      stream_(stream) {
  if (!stream_) return;
  CPdfiumRect box = dict_->GetRectFor("BBox");
  box.Normalize();
  bbox_ = box;
  transparency_ = TransparencyFromGroup(dict_->GetDictFor("Group"));
}

CPdfiumForm::~CPdfiumForm() = default;

CPdfiumMatrix CPdfiumForm::GetFormMatrix() const { return dict_ ? dict_->GetMatrixFor("Matrix") : CPdfiumMatrix(); }

void CPdfiumForm::ParseContent() {
  CPdfiumContentParseBudget budget;
  // The form's own stream is on the chain, so that content drawing it
  // again is refused.
  CPdfiumNestingChain chain;
  CPdfiumNestingChain::Scope scope(chain, stream_);
  CPdfiumContentParser::Context context{&budget, &chain};
  ParseContent(nullptr, &context);
}

void CPdfiumForm::ParseContent(const CPdfiumGraphicStates* states, CPdfiumContentParser::Context* context) {
  if (GetParseState() != PdfiumParseState::kNotParsed) return;
  if (!stream_) {
    SetParsed();
    return;
  }
  StartParse(std::make_unique<CPdfiumContentParser>(this, states, context));
  ContinueParse(nullptr);
}

std::unique_ptr<CPdfiumForm> CPdfiumForm::CopyForm() const {
  auto copy = std::make_unique<CPdfiumForm>(document_, pageResources_, stream_, parentResources_);
  copy->resources_ = resources_;
  copy->bbox_ = bbox_;
  copy->transparency_ = transparency_;
  copy->hasType3Metrics_ = hasType3Metrics_;
  copy->type3Colored_ = type3Colored_;
  copy->type3Width_ = type3Width_;
  copy->type3BBox_ = type3BBox_;
  for (PdfiumObjectPosition pos = GetHeadPosition(); pos; pos = GetNextPosition(pos)) {
    if (CPdfiumPageObject* object = GetObjectAt(pos)) copy->AddTail(object->Clone());
  }
  if (IsParsed()) copy->SetParsed();
  return copy;
}

void CPdfiumForm::SetType3Metrics(bool colored, float width, const CPdfiumRect& box) {
  hasType3Metrics_ = true;
  type3Colored_ = colored;
  type3Width_ = width;
  type3BBox_ = box;
}
