/*
 * Draws a form with Do and, with recurseForms, also rewrites the form's own content. Write first
 * puts the object's states in force, then opens a saved state and draws the stream by its resource
 * name. The nested rewriter starts from a copy of the context's states.
 */
#include "pdf/model/content/form_record.h"

#include "pdf/model/content/content_stream_rewriter.h"
#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"

bool CFormRecord::Write(std::string* out) {
  const CPdfiumFormObject* form = object_ ? object_->AsForm() : nullptr;
  CPdfiumForm* content = form ? form->GetForm() : nullptr;
  CPdfiumStream* stream = content ? content->GetStream() : nullptr;
  if (!stream) return false;
  if (!WriteStatesKeepingTransformation(out)) return false;
  SaveState(out);
  const CPdfiumByteString name = context_->RealizeResource(stream, "XObject");
  if (name.IsEmpty()) return false;
  // Do applies the form's Matrix; the object's matrix holds it already.
  WriteMatrix(out, context_->Place(content->GetFormMatrix().GetInverse() * form->formMatrix));
  *out += " cm\n/";
  WriteEscapedName(out, name.AsView());
  *out += " Do\n";
  if (!context_->recurseForms) return true;
  // A number already in the set means the form was handled before, or is being handled further up,
  // so a form that draws itself ends here.
  if (context_->formSet && !context_->formSet->insert(stream->GetObjNum()).second) return true;
  // The form's content starts in its own space: the state in force where
  // it is drawn, with no transformation established.
  RewriteStateStack states = context_->GetStates();
  // The stack holds shared pointers, so the top set is cloned before its matrix changes; otherwise
  // the context's own states would change too.
  states.back() = std::make_shared<CPdfiumGraphicStates>(*states.back());
  states.back()->generalState.SetMatrix(CPdfiumMatrix());
  CContentStreamRewriter nested(content, true);
  nested.SetFormSet(context_->formSet);
  nested.SetRecurseForms(true);
  nested.SetStateStack(std::make_shared<RewriteStateStack>(std::move(states)));
  nested.SetDepth(context_->depth + 1);
  return nested.Rewrite();
}
