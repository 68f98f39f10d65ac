#include "pdf/model/content/shading_record.h"

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"

bool CShadingRecord::Write(std::string* out) {
  const CPdfiumShadingObject* shading = object_ ? object_->AsShading() : nullptr;
  if (!shading) return false;
  if (!WriteStatesKeepingTransformation(out)) return false;
  CPdfiumObject* shadingObject = shading->GetShading() ? shading->GetShading()->GetShadingObject() : nullptr;
  if (!shadingObject) return false;
  SaveState(out);
  const CPdfiumByteString name = context_->RealizeResource(shadingObject, "Shading");
  if (name.IsEmpty()) return false;
  WriteMatrix(out, context_->Place(shading->matrix));
  *out += " cm\n/";
  WriteEscapedName(out, name.AsView());
  *out += " sh\n";
  return true;
}
