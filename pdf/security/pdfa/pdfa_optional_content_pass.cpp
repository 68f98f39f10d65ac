/*
 * Edits the optional-content properties in place, from the catalog down to the default
 * configuration. Run looks up the dictionary and passes it to FixConfig, which repairs it, or only
 * sets drop_ when it has no OCGs array. Run removes the entry after that call, when the dictionary
 * is no longer in use.
 */
#include "pdf/security/pdfa/pdfa_optional_content_pass.h"

#include <memory>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

bool CPdfAOptionalContentPass::Run() {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  if (!catalog) return false;
  // A catalog without OCProperties needs no repair and counts as success.
  if (CPdfiumDictionary* properties = catalog->GetDictFor("OCProperties")) {
    if (!FixConfig(properties)) return false;
  }
  if (drop_) catalog->RemoveFor("OCProperties");
  return true;
}

bool CPdfAOptionalContentPass::FixConfig(CPdfiumDictionary* properties) {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!properties || !pdf) return false;
  CPdfiumArray* groups = properties->GetArrayFor("OCGs");
  if (!groups) {
    // The early return skips the repair, as Run is about to remove the dictionary.
    drop_ = 1;
    return true;
  }
  CPdfiumDictionary* config = properties->GetDictFor("D");
  if (!config) {
    config = pdf->NewIndirect<CPdfiumDictionary>();
    if (!config) return false;
    properties->SetFor("D", config, pdf);
  }
  if (!config->KeyExist("Name")) config->SetNewFor<CPdfiumString>("Name", CPdfiumByteString("Default"));
  CPdfiumArray* order = config->GetArrayFor("Order");
  if (!order) order = config->SetNewFor<CPdfiumArray>("Order");
  // With three groups and an Order of one entry, index 0 is overwritten and groups 1 and 2 are
  // appended. Equal counts leave Order as it is.
  if (!groups->IsEmpty() && groups->GetCount() != order->GetCount()) {
    for (size_t i = 0; i < groups->GetCount(); ++i) {
      CPdfiumObject* group = groups->GetDirectObjectAt(i);
      if (!group) continue;
      if (group->IsDirect()) {
        // A direct group is stored as a copy of its own.
        std::unique_ptr<CPdfiumObject> copy = group->Clone();
        if (i < order->GetCount()) {
          order->SetAt(i, std::move(copy));
        } else {
          order->Append(std::move(copy));
        }
      } else if (i < order->GetCount()) {
        order->SetAt(i, group, pdf);
      } else {
        order->Append(group, pdf);
      }
    }
  }
  config->RemoveFor("AS");
  return true;
}
