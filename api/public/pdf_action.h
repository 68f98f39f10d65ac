#pragma once

// Public action objects: one class per supported action type, each over a
// private copy of the action dictionary (its setters change only that copy;
// an owner's Set operation stores a new copy in the document). Actions
// cross the boundary as ordered lists, the first action followed by its
// Next chain. Hosts call the operations by position, so the slot order is
// fixed. Header-only: hosts include it.
//
// Every action slot clears the last error first; 0x80004003 marks a null
// interface argument, 0x80070057 an argument of the wrong kind, 0x80131501
// an entry of an unexpected kind (and a boolean getter answering false),
// 0x8007000e a result that cannot be allocated.

#include <cstdint>

#include "pdf_destination.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfFileSpec;

// What GetKind returns.
enum PdfActionKind : uint32_t {
  kPdfActionGoTo = 0,
  kPdfActionLaunch = 1,
  kPdfActionURI = 2,
  kPdfActionHide = 3,
  kPdfActionNamed = 4,
  kPdfActionSubmitForm = 5,
  kPdfActionResetForm = 6,
  kPdfActionImportData = 7,
  kPdfActionJavaScript = 8,
};

// Answered by every action object (QueryInterface writes nothing).
inline constexpr PdfInterfaceId kPdfActionId = {
    0x58A4669B, 0x9AAC, 0x4A2B, {0x97, 0x92, 0x77, 0x24, 0x2E, 0x9D, 0xB1, 0xF7}};
// Answered by action lists (writes nothing) and their enumerators (write
// the address of their position).
inline constexpr PdfInterfaceId kPdfActionListId = {
    0xFE62364C, 0x3AE2, 0x4594, {0x93, 0x33, 0xBA, 0xF7, 0x15, 0x44, 0xA6, 0x00}};
// The same for string lists.
inline constexpr PdfInterfaceId kPdfStringListId = {
    0x23D1970A, 0xD4BC, 0x42DF, {0xBA, 0x4C, 0x83, 0x96, 0x37, 0x80, 0xDE, 0x63}};
// Answered by launch parameters: writes the address of their dictionary
// pointer.
inline constexpr PdfInterfaceId kPdfLaunchWinParamsId = {
    0x2B193C00, 0x6D17, 0x4BCA, {0xB2, 0xD7, 0x06, 0x99, 0xB3, 0xAC, 0xBB, 0xCD}};

class IPdfActionBase : public IPdfUnknown {
 public:
  // Slot 5. A PdfActionKind.
  virtual uint32_t GetKind() = 0;
  // Slot 6. A new independent copy of the action; null when its S names
  // none of the nine types.
  virtual IPdfActionBase* Clone() = 0;
};

// Walks a list. MoveNext before the first element starts the walk;
// MovePrevious from the first element returns to the end.
template <class Element>
class IPdfEnumeratorOf : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                                   // slot 5
  virtual bool MovePrevious() = 0;                               // slot 6
  // Slot 7. The current element with a reference added; null before the
  // first MoveNext and at the end.
  virtual Element* GetCurrent() = 0;
  virtual bool IsSamePosition(IPdfEnumeratorOf* other) = 0;      // slot 8
  virtual bool SetPosition(IPdfEnumeratorOf* other) = 0;         // slot 9
  virtual IPdfEnumeratorOf* Clone() = 0;                         // slot 10
};

// An immutable list; enumerators do not keep it alive.
template <class Element>
class IPdfListOf : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                    // slot 5
  // Slot 6. A new enumerator before the first element; null when memory
  // runs out.
  virtual IPdfEnumeratorOf<Element>* GetEnumerator() = 0;
  // Slot 7. A new enumerator after the last element.
  virtual IPdfEnumeratorOf<Element>* GetReverseEnumerator() = 0;
  virtual uint32_t GetCount() = 0;                               // slot 8
};

using IPdfActionEnumerator = IPdfEnumeratorOf<IPdfActionBase>;
class IPdfActionList : public IPdfListOf<IPdfActionBase> {};
using IPdfStringEnumerator = IPdfEnumeratorOf<IPdfWideString>;
class IPdfStringList : public IPdfListOf<IPdfWideString> {};

// Operation codes of IPdfLaunchWinParams::GetOperation.
enum PdfLaunchOperation : int32_t {
  kPdfLaunchOpen = 0,   // "open"
  kPdfLaunchPrint = 1,  // "print"
};

// The Win dictionary of a Launch action (byte strings). Valid while its
// action lives and the entry is not replaced.
class IPdfLaunchWinParams : public IPdfUnknown {
 public:
  virtual IPdfByteString* GetFileName() = 0;                     // slot 5, "F"
  virtual bool SetFileName(IPdfByteString* name) = 0;            // slot 6
  virtual IPdfByteString* GetDirectory() = 0;                    // slot 7, "D"
  // Slot 8. An empty string removes "D".
  virtual bool SetDirectory(IPdfByteString* directory) = 0;
  // Slot 9. A PdfLaunchOperation; -1 with 0x80131501 for another name.
  virtual int32_t GetOperation() = 0;
  // Slot 10. 0x80070057 for codes other than 0 and 1.
  virtual bool SetOperation(int32_t operation) = 0;
  virtual IPdfByteString* GetParameters() = 0;                   // slot 11, "P"
  // Slot 12. An empty string removes "P".
  virtual bool SetParameters(IPdfByteString* parameters) = 0;
};

class IPdfGoToAction : public IPdfActionBase {
 public:
  // Slot 7. D as a destination (named ones looked up); null when absent.
  virtual IPdfDestination* GetDestination() = 0;
  // Slot 8. Writes D: a string for a named destination, else an array on
  // one of the document's pages.
  virtual bool SetDestination(IPdfDestination* destination) = 0;
};

class IPdfLaunchAction : public IPdfActionBase {
 public:
  virtual bool GetNewWindow() = 0;                               // slot 7
  virtual void SetNewWindow(bool newWindow) = 0;                 // slot 8
  // Slot 9. The file name of F; null when F is absent.
  virtual IPdfWideString* GetFileName() = 0;
  // Slot 10. False when F is absent.
  virtual bool SetFileName(IPdfWideString* name) = 0;
  // Slot 11. F as a file specification (a string or a dictionary, with no
  // document attached; it keeps the action alive and is valid while F is
  // not replaced); null when F is absent, with 0x80131501 when F is another
  // kind.
  virtual IPdfFileSpec* GetFileSpec() = 0;
  // Slot 12. Stores a file specification of this library as F: a reference
  // for an indirect one of the same document, else a copy (nothing when it
  // already is F). 0x80004003 for null, 0x80070057 for another object.
  virtual bool SetFileSpec(IPdfFileSpec* fileSpec) = 0;
  // Slot 13. A new dictionary {Type Filespec} stored as F, handed out.
  virtual IPdfFileSpec* CreateFileSpec() = 0;
  // Slot 14. The Win dictionary; null when absent.
  virtual IPdfLaunchWinParams* GetWinParams() = 0;
  virtual bool SetWinParams(IPdfLaunchWinParams* params) = 0;    // slot 15
  // Slot 16. A new Win dictionary whose F is "a file name".
  virtual IPdfLaunchWinParams* CreateWinParams() = 0;
};

class IPdfURIAction : public IPdfActionBase {
 public:
  virtual IPdfByteString* GetURI() = 0;                          // slot 7
  virtual bool SetURI(IPdfByteString* uri) = 0;                  // slot 8
  virtual bool GetIsMap() = 0;                                   // slot 9
  virtual void SetIsMap(bool isMap) = 0;                         // slot 10
};

class IPdfHideAction : public IPdfActionBase {
 public:
  virtual bool GetHide() = 0;                                    // slot 7
  virtual void SetHide(bool hide) = 0;                           // slot 8
  // Slot 9. The names of the targets; empty when T is absent.
  virtual IPdfStringList* GetTargets() = 0;
  // Slot 10. One name is written as a string, more as an array; an empty
  // list is refused.
  virtual bool SetTargets(IPdfStringList* targets) = 0;
};

class IPdfNamedAction : public IPdfActionBase {
 public:
  virtual IPdfByteString* GetName() = 0;                         // slot 7
  // Slot 8. False for a null or empty name.
  virtual bool SetName(IPdfByteString* name) = 0;
};

class IPdfSubmitFormAction : public IPdfActionBase {
 public:
  // Slot 7. The URL F of the F file specification.
  virtual IPdfByteString* GetURL() = 0;
  virtual bool SetURL(IPdfByteString* url) = 0;                  // slot 8
  // Slot 9. The field names; null when Fields is not an array.
  virtual IPdfStringList* GetFields() = 0;
  // Slot 10. An empty list removes Fields.
  virtual bool SetFields(IPdfStringList* fields) = 0;
  virtual uint32_t GetFlags() = 0;                               // slot 11
  virtual bool SetFlags(uint32_t flags) = 0;                     // slot 12
};

class IPdfResetFormAction : public IPdfActionBase {
 public:
  virtual IPdfStringList* GetFields() = 0;                       // slot 7
  virtual bool SetFields(IPdfStringList* fields) = 0;            // slot 8
  // Slot 9. True when Flags is 0 or absent.
  virtual bool GetInclude() = 0;
  // Slot 10. Writes Flags 0 for true, 1 for false.
  virtual bool SetInclude(bool include) = 0;
};

class IPdfImportDataAction : public IPdfActionBase {
 public:
  // Slot 7. F as for IPdfLaunchAction slot 11, but absent F also gives
  // 0x80131501. Slot 8 stores one as IPdfLaunchAction slot 12.
  virtual IPdfFileSpec* GetFileSpec() = 0;
  virtual bool SetFileSpec(IPdfFileSpec* fileSpec) = 0;
};

class IPdfJavaScriptAction : public IPdfActionBase {
 public:
  // Slot 7. The script (a text string, or a stream's data).
  virtual IPdfWideString* GetScript() = 0;
  // Slot 8. Writes the script as a text string.
  virtual bool SetScript(IPdfWideString* script) = 0;
};

// Trigger codes of IPdfAction: the index into the keys of an AA dictionary.
// Codes 11 and 15 share "C" (a page's close and a field's calculate
// trigger); codes above 20 name no trigger.
enum PdfAActionTrigger : uint32_t {
  kPdfTriggerEnter = 0,        // "E"
  kPdfTriggerExit = 1,         // "X"
  kPdfTriggerDown = 2,         // "D"
  kPdfTriggerUp = 3,           // "U"
  kPdfTriggerFocus = 4,        // "Fo"
  kPdfTriggerBlur = 5,         // "Bl"
  kPdfTriggerPageOpen = 6,     // "PO"
  kPdfTriggerPageClose = 7,    // "PC"
  kPdfTriggerPageVisible = 8,  // "PV"
  kPdfTriggerPageHidden = 9,   // "PI"
  kPdfTriggerOpen = 10,        // "O"
  kPdfTriggerClose = 11,       // "C"
  kPdfTriggerKeystroke = 12,   // "K"
  kPdfTriggerFormat = 13,      // "F"
  kPdfTriggerValidate = 14,    // "V"
  kPdfTriggerCalculate = 15,   // "C"
  kPdfTriggerWillClose = 16,   // "WC"
  kPdfTriggerWillSave = 17,    // "WS"
  kPdfTriggerDidSave = 18,     // "DS"
  kPdfTriggerWillPrint = 19,   // "WP"
  kPdfTriggerDidPrint = 20,    // "DP"
};

// The additional actions of one owner (a page, field or annotation): the
// action chains stored by trigger in its AA dictionary. Every slot clears
// the last error first.
class IPdfAction : public IPdfUnknown {
 public:
  // Slot 5. The chain under the trigger; null when there is none (no code)
  // or, with 0x8007000e, when the list cannot be made.
  virtual IPdfActionList* GetAction(uint32_t trigger) = 0;
  // Slot 6. Stores the list as a chain under the trigger (an empty list
  // removes it); AA is made when the owner has none. False with 0x80004003
  // for a null list.
  virtual bool SetAction(uint32_t trigger, IPdfActionList* actions) = 0;
  // Slot 7. Removes the trigger; an AA left without actions is removed.
  virtual void RemoveAction(uint32_t trigger) = 0;
};

// The document's JavaScript: the JavaScript name tree as (name, action)
// pairs ordered by name. Every slot clears the last error first; 0x80131509
// marks a collection without a document tree or a failed tree update,
// 0x80070057 a null argument, an action that is not JavaScript, an unknown
// name or an index out of range. Edits keep the tree sorted and its Limits
// exact.
class IPdfJavaScripts : public IPdfUnknown {
 public:
  // Slot 5. Stores a copy of the action under the name, replacing an entry
  // of that name.
  virtual bool Add(IPdfWideString* name, IPdfActionBase* action) = 0;
  virtual int32_t GetCount() = 0;                                          // slot 6
  // Slot 7. Removes every entry; false without a tree.
  virtual bool RemoveAll() = 0;
  virtual IPdfWideString* GetName(int32_t index) = 0;                      // slot 8
  // Slot 9. A new action over a copy of the stored one.
  virtual IPdfJavaScriptAction* GetAction(int32_t index) = 0;
  virtual IPdfJavaScriptAction* GetActionByName(IPdfWideString* name) = 0;  // slot 10
  // Slot 11. Replaces the action of an existing name.
  virtual bool Replace(IPdfWideString* name, IPdfActionBase* action) = 0;
  // Slot 12. Moves an entry to a new name; an entry already there is
  // replaced.
  virtual bool Rename(IPdfWideString* oldName, IPdfWideString* newName) = 0;
  virtual bool RemoveAt(int32_t index) = 0;                                // slot 13
  // Slot 14. False without a code for a name that is not there.
  virtual bool RemoveByName(IPdfWideString* name) = 0;
};
