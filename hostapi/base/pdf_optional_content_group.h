#pragma once

// CPdfOptionalContentGroup: one node of the Order tree (a label text or a
// group dictionary) as a public object, a snapshot of the platform node
// record. It edits the node's object and the active configuration (ON,
// OFF, Locked, AS) of the document directly; the document outlives it.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_optional_content.h"
#include "platform/pdf/render/pdfium_oc_context.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;

class CPdfOptionalContentGroup final : public CPdfRefCounted<IPdfOptionalContentGroup> {
 public:
  // A node over `record` of `document`, editing `config` (may be null).
  CPdfOptionalContentGroup(CPdfiumDocument* document, const CPdfiumOcNode& record, CPdfiumDictionary* config);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetKind() override;
  IPdfWideString* GetName() override;
  void SetName(IPdfWideString* name) override;
  uint32_t GetIntent() override;
  void SetIntent(uint32_t intent) override;
  bool IsOn() override;
  void SetOn(bool on) override;
  bool IsLocked() override;
  void SetLocked(bool locked) override;
  uint32_t GetUsageState(uint32_t kind) override;
  void SetUsageState(uint32_t kind, uint32_t state) override;
  bool IsSame(IPdfOptionalContentGroup* other) override;

  CPdfiumObject* GetObject() const { return record_.object; }
  // The group dictionary; null for a label.
  CPdfiumDictionary* GetGroupDict() const;
  CPdfiumDictionary* GetConfig() const { return config_; }
  // The usage kinds changed by SetUsageState since the last visibility
  // test (flags 1 View, 2 Print, 4 Export).
  uint16_t GetPendingUsage() const { return pending_; }
  void ClearPendingUsage() { pending_ = 0; }

 private:
  ~CPdfOptionalContentGroup() override = default;

  CPdfiumDocument* document_;
  CPdfiumOcNode record_;
  CPdfiumDictionary* config_;
  uint16_t pending_ = 0;
};

// A new node over `record`; null with 0x8007000E when it cannot be made.
IPdfOptionalContentGroup* NewOptionalContentNode(CPdfiumDocument* document, const CPdfiumOcNode& record,
                                                 CPdfiumDictionary* config);
