#pragma once

// CPdfiumOcContext: the optional-content state of a document. It reads the
// catalog's OCProperties (the OCGs and the default configuration D with
// BaseState, ON, OFF, AS, Order, Locked and RBGroups), answers whether a
// group, a membership dictionary (OCMD with P or VE) or a page object is
// visible for a usage (View, Design, Print, Export), keeps per-group state
// overrides that never reach the file, indexes the Order tree and edits
// the properties when a group is removed or placed in the Order.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumPageObject;

// Usage types, with the platform's numbers.
enum class PdfiumOcUsage : int {
  kView = 0,
  kDesign = 1,
  kPrint = 2,
  kExport = 3,
};

// One node of the Order index: a group dictionary or a label (a text
// string of the Order array).
struct CPdfiumOcNode {
  CPdfiumObject* object = nullptr;
  CPdfiumOcNode* parent = nullptr;
  CPdfiumOcNode* firstChild = nullptr;
  CPdfiumOcNode* next = nullptr;
  uint16_t state = 0;

  bool IsLabel() const;
  bool IsGroup() const;
};

class CPdfiumOcContext {
 public:
  // The context of `document` (may be null: everything is visible) for
  // `usage`.
  explicit CPdfiumOcContext(CPdfiumDocument* document, PdfiumOcUsage usage = PdfiumOcUsage::kView);
  ~CPdfiumOcContext();
  CPdfiumOcContext(const CPdfiumOcContext&) = delete;
  CPdfiumOcContext& operator=(const CPdfiumOcContext&) = delete;

  CPdfiumDocument* GetDocument() const { return document_; }
  PdfiumOcUsage GetUsage() const { return usage_; }
  // The catalog's OCProperties and its active configuration (D); null
  // when the document has none.
  CPdfiumDictionary* GetOCProperties() const;
  CPdfiumDictionary* GetConfig() const;

  // The group test: a missing dictionary is visible; a group (Type OCG or
  // no Type) not listed in OCGs is visible; with usage Design every group
  // is; otherwise the AS entries for the usage's event (only while usage
  // application is on), then a state override, then the configuration
  // decide, and the configuration's answer is kept as the override. A
  // membership dictionary (Type OCMD) is decided by VE when present, else
  // by P (default AnyOn) over its OCGs.
  bool CheckOCGVisible(const CPdfiumDictionary* ocg);
  // The object test: false when one of the object's content marks tagged
  // OC with a dictionary fails the group test, or when it is a form or
  // image object whose XObject's OC entry fails it.
  bool CheckObjectVisible(const CPdfiumPageObject* object);

  // The configuration alone: ON, then OFF, then BaseState (ON unless
  // "OFF").
  bool IsOnInConfig(const CPdfiumDictionary* group) const;
  // True when the group is in the configuration's Locked array.
  bool IsLocked(const CPdfiumDictionary* group) const;
  // True when the group is listed in OCProperties' OCGs.
  bool IsListed(const CPdfiumDictionary* group) const;

  // Overrides the state of a group (Type OCG only); turning one on turns
  // the other groups of its radio-button groups (RBGroups) off.
  void SetOCGState(const CPdfiumDictionary* group, bool visible);
  // True with *visible when the group has an override.
  bool GetOCGOverride(const CPdfiumDictionary* group, bool* visible) const;
  void DropOCGOverride(const CPdfiumDictionary* group) { overrides_.erase(group); }
  // Drops every override.
  void ResetOCGStates() { overrides_.clear(); }

  // Sets the usage. With toggle 0 and a usage other than View, the
  // overrides that the AS entries decide for the new usage are dropped;
  // with a non-zero toggle usage application is switched on or off
  // instead.
  void SetUsage(PdfiumOcUsage usage, int toggle);
  // Whether AS entries are not consulted (true when the context is made).
  bool IsUsageApplicationSwitchOn() const { return switchOn_; }
  // The state the AS entries give a group for `usage`: 1 ON, 2 OFF, 0 when
  // they say nothing.
  int GetUsageApplicationState(const CPdfiumDictionary* group, PdfiumOcUsage usage) const;

  // The Order index: the first node under `parent` (null: the top level),
  // and the node of an object; null when there is none.
  CPdfiumOcNode* GetFirstNode(const CPdfiumOcNode* parent = nullptr) const;
  CPdfiumOcNode* FindNode(const CPdfiumObject* object) const;
  // Builds the index again from the configuration's Order.
  void RebuildOrderIndex();

  // Removes a group from OCGs, from the Order (the index is rebuilt) and
  // from ON and OFF (an array that becomes empty is removed). False for
  // anything but a group dictionary.
  bool RemoveGroup(CPdfiumDictionary* group);
  // Places a group in the Order: OCProperties with a D dictionary is made
  // when missing, the group joins OCGs, and it is inserted (as a
  // reference) after `sibling` or `parent` as the Order rules say. True
  // (nothing changed) for anything but a group dictionary.
  bool AddToOrder(CPdfiumDictionary* group, CPdfiumOcNode* parent, CPdfiumOcNode* sibling);

 private:
  bool CheckGroup(const CPdfiumDictionary* ocg, int depth);
  bool EvaluateExpression(const CPdfiumObject* expression, int depth);
  void IndexArray(const CPdfiumArray* array, std::vector<const CPdfiumArray*>* chain, int depth);
  CPdfiumOcNode* AddNode(CPdfiumObject* object, CPdfiumOcNode* parent, CPdfiumOcNode* after);

  CPdfiumDocument* document_;
  PdfiumOcUsage usage_;
  bool switchOn_ = true;
  std::map<const CPdfiumDictionary*, bool> overrides_;
  std::vector<std::unique_ptr<CPdfiumOcNode>> nodes_;
  std::map<const CPdfiumObject*, CPdfiumOcNode*> nodeOf_;
  CPdfiumOcNode* firstTop_ = nullptr;
  // While indexing: the last node placed for each element seen.
  std::set<const CPdfiumArray*> visitedArrays_;
};
