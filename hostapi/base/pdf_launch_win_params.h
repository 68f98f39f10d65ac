#pragma once

// CPdfLaunchWinParams: the Win dictionary of a Launch action, borrowed from
// the action's private dictionary.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_action.h"

class CPdfiumDictionary;

class CPdfLaunchWinParams final : public CPdfRefCounted<IPdfLaunchWinParams> {
 public:
  explicit CPdfLaunchWinParams(CPdfiumDictionary* win) : win_(win) {}

  // kPdfLaunchWinParamsId writes the address of the dictionary pointer.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  IPdfByteString* GetFileName() override;
  bool SetFileName(IPdfByteString* name) override;
  IPdfByteString* GetDirectory() override;
  bool SetDirectory(IPdfByteString* directory) override;
  int32_t GetOperation() override;
  bool SetOperation(int32_t operation) override;
  IPdfByteString* GetParameters() override;
  bool SetParameters(IPdfByteString* parameters) override;

 private:
  ~CPdfLaunchWinParams() override = default;

  IPdfByteString* Get(const char* key);
  // Writes the string; with `removeEmpty` an empty one removes the key.
  bool Set(const char* key, IPdfByteString* value, bool removeEmpty);

  CPdfiumDictionary* win_;
};

// A new object over `win`; null when memory runs out.
IPdfLaunchWinParams* NewLaunchWinParams(CPdfiumDictionary* win);
