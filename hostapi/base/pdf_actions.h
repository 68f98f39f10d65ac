#pragma once

// The nine public action classes, one family over a shared template: each
// object owns a private action dictionary (a deep copy without Next, or a
// new one) and borrows its engine document. Their typed keys are read and
// written through the engine's CActionDict records.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_action.h"

class CEngineDocument;
class CPdfiumDictionary;

// What every action object of the library shares, reached from an
// IPdfActionBase with dynamic_cast (hosts' objects are not among them).
class CPdfActionCore {
 public:
  CPdfActionCore(std::unique_ptr<CPdfiumDictionary> dict, CEngineDocument* document);
  virtual ~CPdfActionCore();
  CPdfActionCore(const CPdfActionCore&) = delete;
  CPdfActionCore& operator=(const CPdfActionCore&) = delete;

  CPdfiumDictionary* ActionDict() const { return dict_.get(); }
  CEngineDocument* Document() const { return document_; }

 private:
  std::unique_ptr<CPdfiumDictionary> dict_;
  CEngineDocument* document_;
};

// The private dictionary of a library action object; null for a host's.
CPdfiumDictionary* ActionDictOf(IPdfActionBase* action);
// A deep copy of `source` without Next.
std::unique_ptr<CPdfiumDictionary> CopyActionDict(const CPdfiumDictionary* source);
// A new action object of the class for engine type `code` (PdfActionType)
// over `dict`; null for the types without a public class (the dictionary
// is then dropped) or when memory runs out.
IPdfActionBase* MakeActionObject(int32_t code, std::unique_ptr<CPdfiumDictionary> dict, CEngineDocument* document);
// The engine type code of an action dictionary's S; 0 when unknown.
int32_t ActionTypeOf(const CPdfiumDictionary* dict);
