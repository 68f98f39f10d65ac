#include "pdf/model/content/text_record.h"

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "pdf/model/content/text_block_group.h"
#include "platform/pdf/page/pdfium_text_object.h"

CTextRecord::CTextRecord(CRewriteContext* context, CPdfiumPageObject* object) : CRewriteRecord(context, object) {
  if (object && object->AsText() && context) matrix_ = context->Place(object->AsText()->GetTextMatrix());
}

bool CTextRecord::Write(std::string* out) {
  if (!object_ || !parent_ || parent_->GetKind() != RewriteRecordKind::kTextBlock) return false;
  CTextBlockGroup* block = static_cast<CTextBlockGroup*>(parent_);
  const CPdfiumTextObject* text = object_->AsText();
  if (!text) return false;
  const CPdfiumMatrix transformation = context_->GetTransformation();
  const CPdfiumMatrix ctm = LinearPart(context_->Place(object_->textState.GetCTM()));
  if (!(ctm == transformation)) {
    *out += "ET\n";
    const CPdfiumMatrix written =
        MatricesDiffer(transformation, CPdfiumMatrix()) ? ctm * transformation.GetInverse() : ctm;
    WriteMatrix(out, written);
    *out += " cm\n";
    context_->SetTransformation(ctm);
    block->WrittenMatrices().clear();
    *out += "BT\n";
  }
  bool restarted = false;
  if (!WriteStates(out, true, &restarted)) return false;
  if (restarted) block->WrittenMatrices().clear();
  if (text->CountChars() == 0) return false;

  CPdfiumMatrix m = matrix_;
  if (MatricesDiffer(ctm, CPdfiumMatrix())) m = m * ctm.GetInverse();
  std::vector<CPdfiumMatrix>& written = block->WrittenMatrices();
  const CPdfiumMatrix linear = LinearPart(m);
  if (written.empty()) {
    if (MatricesDiffer(linear, CPdfiumMatrix())) {
      WriteMatrix(out, m);
      *out += " Tm\n";
    } else {
      WriteShortNumber(out, m.e);
      *out += ' ';
      WriteShortNumber(out, m.f);
      *out += " Td\n";
    }
  } else {
    const CPdfiumMatrix& previous = written.back();
    if (MatricesDiffer(linear, LinearPart(previous))) {
      WriteMatrix(out, m);
      *out += " Tm\n";
    } else {
      const CPdfiumPoint here = linear.GetInverse().TransformVector({m.e, m.f});
      const CPdfiumPoint there = LinearPart(previous).GetInverse().TransformVector({previous.e, previous.f});
      WriteShortNumber(out, here.x - there.x);
      *out += ' ';
      WriteShortNumber(out, here.y - there.y);
      *out += " Td\n";
    }
  }
  written.push_back(m);
  WriteTextString(out, *text, true);
  if (!(context_->GetTransformation() == ctm)) context_->SetTransformation(ctm);
  return true;
}
