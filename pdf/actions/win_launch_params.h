#pragma once

// CWinLaunchParams: the record of a Launch action's Win dictionary (the
// Windows launch parameters), which it points at and never owns. Getters of
// a record without a dictionary give empty bytes; its setters do nothing.

#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumDictionary;

class CWinLaunchParams {
 public:
  explicit CWinLaunchParams(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}

  CPdfiumDictionary* GetDict() const { return dict_; }

  // F, the file to launch; the setter always stores a string, an empty one
  // included.
  CPdfiumByteString GetFileName() const;
  void SetFileName(const CPdfiumByteString& name);
  // D, the default directory; an empty argument removes it.
  CPdfiumByteString GetDirectory() const;
  void SetDirectory(const CPdfiumByteString& directory);
  // O, the operation; "open" when absent. The setter always stores.
  CPdfiumByteString GetOperation() const;
  void SetOperation(const CPdfiumByteString& operation);
  // P, the parameters; an empty argument removes it.
  CPdfiumByteString GetParameters() const;
  void SetParameters(const CPdfiumByteString& parameters);

 private:
  CPdfiumDictionary* dict_;
};

// A new direct Win dictionary holding only F = `fileName`; null for an
// empty name.
std::unique_ptr<CPdfiumDictionary> CreateWinLaunchParams(const CPdfiumByteString& fileName);
