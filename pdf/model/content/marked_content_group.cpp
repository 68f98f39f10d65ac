/*
 * Wraps the records of a group in marked-content operators, with the opening one chosen by the
 * kind of parameter the item carries.
 */
#include "pdf/model/content/marked_content_group.h"

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_serializer.h"

bool CMarkedContentGroup::Begin(std::string* out) {
  if (!context_) return false;
  *out += '/';
  WriteEscapedName(out, item_.GetTag().AsView());
  *out += ' ';
  switch (item_.GetParamKind()) {
    // BMC takes the tag alone; the other kinds use BDC, which needs a second operand: the tag Span
    // with an MCID of 3 gives /Span <</MCID 3>> BDC.
    case PdfiumMarkParamKind::kNone:
      *out += "BMC\n";
      break;
    case PdfiumMarkParamKind::kPropertiesResource: {
      CPdfiumObject* dict = const_cast<CPdfiumDictionary*>(item_.GetParam());
      // Here BDC takes a resource name, so a missing dictionary or an empty name ends in failure.
      const CPdfiumByteString name = dict ? context_->RealizeResource(dict, "Properties") : CPdfiumByteString();
      if (name.IsEmpty()) return false;
      *out += '/';
      WriteEscapedName(out, name.AsView());
      *out += " BDC\n";
      break;
    }
    case PdfiumMarkParamKind::kDirectDictionary: {
      std::string text;
      PdfiumSerializeObject(item_.GetParam(), &text);
      *out += text;
      *out += " BDC\n";
      break;
    }
    case PdfiumMarkParamKind::kMCID:
      *out += "<</MCID ";
      WriteInteger(out, item_.GetMarkedContentID());
      *out += ">> BDC\n";
      break;
  }
  return true;
}

bool CMarkedContentGroup::End(std::string* out) {
  *out += "EMC\n";
  return CRewriteRecord::End(out);
}
