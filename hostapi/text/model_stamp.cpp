/*
 * Detects staleness by comparing edit counts: a stamp taken at count 5 stops being current once
 * the model reaches 6, until Renew adopts the new count.
 */
#include "hostapi/text/model_stamp.h"

#include "textedit/layout/engine/text_edit_page.h"

CModelStamp::CModelStamp(textedit::CTextEditPage* model) : raw_(model) {
  if (!model) return;
  model_ = model->GetWeakSelf();
  editCount_ = model->GetEditCount();
}

textedit::CTextEditPage* CModelStamp::GetCurrent() const {
  // The weak pointer is checked before `raw_` is dereferenced, since `raw_` alone cannot tell that
  // the model is gone.
  if (!raw_ || model_.expired()) return nullptr;
  return raw_->GetEditCount() == editCount_ ? raw_ : nullptr;
}

void CModelStamp::Renew() {
  if (raw_ && !model_.expired()) editCount_ = raw_->GetEditCount();
}
