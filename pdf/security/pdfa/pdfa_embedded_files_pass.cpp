/*
 * Follows the catalog through Names to the EmbeddedFiles name tree and adapts the file
 * specifications to the converter's part. Run finds the tree, FixEmbeddedFileTree goes through its
 * values, and FixFileSpec changes one of them. The tree's root is emptied last, because the values
 * are reached through it.
 */
#include "pdf/security/pdfa/pdfa_embedded_files_pass.h"

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_dict_helpers.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_name_tree.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

bool CPdfAEmbeddedFilesPass::Run() {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  if (!catalog) return false;
  CPdfiumDictionary* names = catalog->GetDictFor("Names");
  CPdfiumDictionary* files = names ? names->GetDictFor("EmbeddedFiles") : nullptr;
  // A document without embedded files has nothing to fix, which counts as success.
  if (!files) return true;
  return FixEmbeddedFileTree(files);
}

bool CPdfAEmbeddedFilesPass::FixEmbeddedFileTree(CPdfiumDictionary* tree) {
  if (!tree || !converter_) return false;
  const CPdfiumNameTree names(tree);
  // The count is read again on each round: a fix may change the tree.
  for (size_t i = 0; i < names.GetCount(); ++i) {
    CPdfiumWideString name;
    CPdfiumObject* value = names.LookupValueAndName(i, &name);
    if (!value) return false;
    // A failure stops the walk here; the specifications before this one stay changed and the tree
    // is not emptied.
    if (!FixFileSpec(value->GetDict())) return false;
  }
  const int32_t part = converter_->GetPart();
  if (part == 1 || part == 2) RemoveDictEntries(tree);
  return true;
}

bool CPdfAEmbeddedFilesPass::FixFileSpec(CPdfiumDictionary* fileSpec) {
  if (!fileSpec || !converter_) return false;
  if (converter_->GetPart() == 3) {
    // An AFRelationship that is already there is kept, whatever its value.
    if (!fileSpec->KeyExist("AFRelationship")) {
      fileSpec->SetNewFor<CPdfiumName>("AFRelationship", CPdfiumByteString("Unspecified"));
    }
    return true;
  }
  return RemoveDictEntries(fileSpec);
}
