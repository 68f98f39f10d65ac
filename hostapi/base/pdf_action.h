#pragma once

// CPdfAction: the additional-actions object of one owner dictionary (a
// page, field or annotation, borrowed): its AA dictionary, found or made on
// the first SetAction, and the engine document the actions belong to.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_action.h"

class CEngineDocument;
class CPdfiumDictionary;

class CPdfAction final : public CPdfRefCounted<IPdfAction> {
 public:
  CPdfAction(CPdfiumDictionary* aa, CPdfiumDictionary* owner, CEngineDocument* document)
      : aa_(aa), owner_(owner), document_(document) {}

  IPdfActionList* GetAction(uint32_t trigger) override;
  bool SetAction(uint32_t trigger, IPdfActionList* actions) override;
  void RemoveAction(uint32_t trigger) override;

 private:
  ~CPdfAction() override = default;

  CPdfiumDictionary* aa_;
  CPdfiumDictionary* owner_;
  CEngineDocument* document_;
};

// The AA key of a trigger code; null above 20.
const char* TriggerKey(uint32_t trigger);
// A new object over the owner's AA (one reference); null with 0x8007000e
// when memory runs out.
IPdfAction* NewAdditionalActions(CPdfiumDictionary* owner, CEngineDocument* document);
