#pragma once

// CActionDict: the engine record of an action dictionary, which it points
// at and never owns. Typed accessors cover the keys of the action types the
// public layer exposes; a record without a dictionary is valid: its getters
// give the absent values and its setters do nothing. Setters that store an
// object without an object list are given direct objects; those that take
// the list store indirect objects as references through it.
//
// Also here: PdfActionType, the creators of new action dictionaries (each
// filled with placeholder values for the host to replace), the collection
// of an action's Next chain, and the image of a push-button icon.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumObjectList;
class CPdfiumStream;

// Action types by their S names; the codes are the platform's.
enum class PdfActionType : int32_t {
  kUnknown = 0,
  kGoTo = 1,
  kGoToR = 2,
  kGoToE = 3,
  kLaunch = 4,
  kThread = 5,
  kURI = 6,
  kSound = 7,
  kMovie = 8,
  kHide = 9,
  kNamed = 10,
  kSubmitForm = 11,
  kResetForm = 12,
  kImportData = 13,
  kJavaScript = 14,
  kSetOCGState = 15,
  kRendition = 16,
  kTrans = 17,
  kGoTo3DView = 18,
};

// The S name of a type code; "Unknown" for 0 and for codes outside 1 to 18.
const char* PdfActionTypeName(int32_t code);

class CActionDict {
 public:
  explicit CActionDict(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}
  virtual ~CActionDict();
  CActionDict(const CActionDict&) = default;
  CActionDict& operator=(const CActionDict&) = default;

  CPdfiumDictionary* GetDict() const { return dict_; }

  // Next, resolved: a dictionary or an array of actions; null when absent.
  CPdfiumObject* GetNext() const;
  // Stores `next` as Next (null removes it).
  void SetNext(CPdfiumObject* next);

  // GoTo: D resolved (a name, string or array); null when absent.
  CPdfiumObject* GetDest() const;
  void SetDest(CPdfiumObject* dest);

  // Launch, SubmitForm, ImportData, GoToE: F resolved (a file
  // specification string or dictionary); null when absent. The setter
  // stores an indirect object as a reference through `list`.
  CPdfiumObject* GetFileSpec() const;
  void SetFileSpec(CPdfiumObject* fileSpec, CPdfiumObjectList* list);

  // Launch: the Win dictionary (a stream's dictionary for a stream); null
  // when absent.
  CPdfiumDictionary* GetWinParams() const;
  void SetWinParams(CPdfiumDictionary* params);

  // Launch, GoToE: NewWindow, read only as a direct boolean; false when
  // absent.
  bool GetNewWindow() const;
  void SetNewWindow(bool newWindow);

  // URI: the bytes of URI as stored; empty when absent. The setter stores a
  // string holding exactly the bytes.
  CPdfiumByteString GetURI() const;
  void SetURI(const CPdfiumByteString& uri);
  bool GetIsMap() const;
  void SetIsMap(bool isMap);

  // Hide: T resolved (a field name, an annotation dictionary or an array
  // of them); null when absent.
  CPdfiumObject* GetTarget() const;
  void SetTarget(CPdfiumObject* target);
  // Hide: H; true when absent, false for a record without a dictionary.
  bool GetHideFlag() const;
  void SetHideFlag(bool hide);

  // Named: the text of N; the setter writes a name.
  CPdfiumByteString GetNamedAction() const;
  void SetNamedAction(const CPdfiumByteString& name);

  // SubmitForm, ResetForm: the Fields array (null when absent) and Flags
  // (0 when absent).
  CPdfiumArray* GetFields() const;
  void SetFields(CPdfiumArray* fields);
  int32_t GetFlags() const;
  void SetFlags(int32_t flags);

  // JavaScript: JS as wide text (a text string decoded, or a stream's
  // decoded data); empty when absent. The setter writes a text string, an
  // empty one included.
  CPdfiumWideString GetJavaScript() const;
  void SetJavaScript(const CPdfiumWideString& script);

  // GoToE: the target dictionary T; null when absent.
  CPdfiumDictionary* GetTargetDict() const;
  void SetTargetDict(CPdfiumDictionary* target);

 private:
  CPdfiumDictionary* dict_;
};

// Records of one action type each, so that a public action object holds a
// record of its own type. They add nothing to CActionDict.
class CGoToActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CLaunchActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CUriActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CHideActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CNamedActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CSubmitFormActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CResetFormActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CImportDataActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};
class CJavaScriptActionDict final : public CActionDict {
 public:
  using CActionDict::CActionDict;
};

// New direct action dictionaries, owned by the caller until stored. Each
// holds Type Action and S, and the creators below add placeholders:
// CreateActionDict nothing more (S "Unknown" for codes outside 1 to 18).
std::unique_ptr<CPdfiumDictionary> CreateActionDict(int32_t code);
// GoTo: D the name "a_destination".
std::unique_ptr<CPdfiumDictionary> CreateGoToActionDict();
// Launch: with a list, F refers to a new indirect file specification named
// "a_file_specification"; without one nothing more.
std::unique_ptr<CPdfiumDictionary> CreateLaunchActionDict(CPdfiumObjectList* list);
// URI: URI the string "a_uri".
std::unique_ptr<CPdfiumDictionary> CreateUriActionDict();
// Hide: T the string "the_fully_qualified_field_name".
std::unique_ptr<CPdfiumDictionary> CreateHideActionDict();
// Named: N the name "NextPage".
std::unique_ptr<CPdfiumDictionary> CreateNamedActionDict();
// SubmitForm: with a list, F refers to a new indirect file specification
// naming the URL "a_uri"; without one nothing more.
std::unique_ptr<CPdfiumDictionary> CreateSubmitFormActionDict(CPdfiumObjectList* list);
// ResetForm: nothing more.
std::unique_ptr<CPdfiumDictionary> CreateResetFormActionDict();
// ImportData: F a direct Filespec dictionary named "a_pdf_file_path" (the
// list is not needed).
std::unique_ptr<CPdfiumDictionary> CreateImportDataActionDict(CPdfiumObjectList* list);
// JavaScript: JS the text string "java script".
std::unique_ptr<CPdfiumDictionary> CreateJavaScriptActionDict();

// The action of `action` followed by the actions of its Next chain, depth
// first in document order: a Next array gives each element and, before the
// following element, that element's own chain. An action met again (a
// cycle) is left out with what lies beyond it, and the list stops at
// action_limits::kMaxActionChainLength records.
std::vector<CActionDict> CollectActionChain(const CActionDict& action);

// The one image a push-button icon form draws: with exactly one XObject of
// Subtype Image in the form's Resources, that image stream (null when that
// entry is a plain dictionary); otherwise the form itself. Null for a null
// form.
CPdfiumStream* GetSingleImageXObject(CPdfiumStream* form);
