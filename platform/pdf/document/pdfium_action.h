#pragma once

// CPdfiumAction: a view of an action dictionary: its type, destination,
// URI, file, named action, script and the actions of its Next entry.

#include <cstddef>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumNamedDests;

// Action types by S, with the platform's numbers.
enum class PdfiumActionType : int {
  kUnknown = 0,
  kGoTo,
  kGoToR,
  kGoToE,
  kLaunch,
  kThread,
  kURI,
  kSound,
  kMovie,
  kHide,
  kNamed,
  kSubmitForm,
  kResetForm,
  kImportData,
  kJavaScript,
  kSetOCGState,
  kRendition,
  kTrans,
  kGoTo3DView,
};

class CPdfiumAction {
 public:
  explicit CPdfiumAction(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}

  CPdfiumDictionary* GetDict() const { return dict_; }
  // The type S names; kUnknown without a dictionary or for other names.
  PdfiumActionType GetType() const;
  // The name of a type ("GoTo"...; "Unknown" for kUnknown and codes
  // outside the table).
  static const char* GetTypeName(PdfiumActionType type);

  // D resolved to an explicit destination (see CPdfiumDest::Resolve);
  // null when absent.
  CPdfiumArray* GetDest(CPdfiumDocument* document) const;
  // The same, names looked up through `dests`.
  CPdfiumArray* GetDest(CPdfiumNamedDests& dests) const;
  // The URI's bytes; empty when absent.
  CPdfiumByteString GetURI() const;
  // The file of F (see CPdfiumFileLocator::GetFileName); empty when absent.
  CPdfiumWideString GetFilePath() const;
  // The name of a named action (N); empty when absent.
  CPdfiumByteString GetNamedAction() const;
  // The script of JS, a text string or a stream's decoded text; empty when
  // absent.
  CPdfiumWideString GetJavaScript() const;
  // Next: a dictionary counts as one action, an array as its dictionaries.
  size_t GetSubActionsCount() const;
  CPdfiumAction GetSubAction(size_t index) const;

 private:
  CPdfiumDictionary* dict_;
};
