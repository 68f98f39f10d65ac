#pragma once

// The document's optional content (layers), handed out new by
// IPdfDocument slot 51: the nodes of the active configuration's Order
// tree, which pages use a group, the visibility of groups and page
// objects under per-group state overrides (which never reach the file),
// and edits that do reach the file: node names, intents, ON/OFF/Locked
// state and usage, merging and removing groups, placing groups in the
// Order and importing the layers of copied pages. The host keeps the
// document alive while it uses these objects. Header-only: hosts include
// it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfDocument;
class IPdfList;
class IPdfPageObject;
class IPdfWideString;

// Node kinds (IPdfOptionalContentGroup::GetKind).
inline constexpr uint32_t kPdfOcNodeLabel = 1;
inline constexpr uint32_t kPdfOcNodeGroup = 2;

// Usage kinds of a group's Usage dictionary (GetUsageState, SetUsageState).
inline constexpr uint32_t kPdfOcUsageKindView = 0;
inline constexpr uint32_t kPdfOcUsageKindPrint = 1;
inline constexpr uint32_t kPdfOcUsageKindExport = 2;

// Usage states: 1 ON, 2 OFF; anything else unsets.
inline constexpr uint32_t kPdfOcStateOn = 1;
inline constexpr uint32_t kPdfOcStateOff = 2;

// Usage types of the whole object (IPdfOptionalContent::SetUsage).
inline constexpr uint32_t kPdfOcUsageView = 0;
inline constexpr uint32_t kPdfOcUsageDesign = 1;
inline constexpr uint32_t kPdfOcUsagePrint = 2;
inline constexpr uint32_t kPdfOcUsageExport = 3;

// Intents (GetIntent, SetIntent).
inline constexpr uint32_t kPdfOcIntentView = 1;
inline constexpr uint32_t kPdfOcIntentDesign = 2;

// A node of the Order tree: a label (a text of the Order array) or a group
// dictionary. Its edits go straight into the document's objects.
class IPdfOptionalContentGroup : public IPdfUnknown {
 public:
  // Slot 5. 1 label, 2 group, 0 anything else.
  virtual uint32_t GetKind() = 0;
  // Slot 6. The label's text or the group's Name; empty for anything else.
  virtual IPdfWideString* GetName() = 0;
  // Slot 7. Replaces the label's text or the group's existing Name (a
  // group without Name is left alone); null sets the empty text; a length
  // of kPdfLengthToNul runs to the NUL.
  virtual void SetName(IPdfWideString* name) = 0;
  // Slot 8. 1 when Intent includes View (a missing Intent counts as
  // View), else 2 when it includes Design, else 0.
  virtual uint32_t GetIntent() = 0;
  // Slot 9. Writes Intent View (1) or Design (2); other values are ignored.
  virtual void SetIntent(uint32_t intent) = 0;
  // Slot 10. The configuration's state: ON, then OFF, then BaseState.
  virtual bool IsOn() = 0;
  // Slot 11. Moves the group between the configuration's ON and OFF.
  virtual void SetOn(bool on) = 0;
  // Slot 12. True when the group is in the configuration's Locked.
  virtual bool IsLocked() = 0;
  // Slot 13. Adds to or removes from Locked (an empty Locked goes).
  virtual void SetLocked(bool locked) = 0;
  // Slot 14. 1 ON or 2 OFF as the group's Usage says for the kind (0 View,
  // 1 Print, 2 Export), counted only when an AS entry of that event lists
  // the group; 0 otherwise.
  virtual uint32_t GetUsageState(uint32_t kind) = 0;
  // Slot 15. Sets (1 ON, 2 OFF) or unsets the kind's state in Usage and
  // keeps the configuration's AS entries in step.
  virtual void SetUsageState(uint32_t kind, uint32_t state) = 0;
  // Slot 16. True when `other` is a node over the same object.
  virtual bool IsSame(IPdfOptionalContentGroup* other) = 0;
};

class IPdfOptionalContent : public IPdfUnknown {
 public:
  // Slot 5. Null (or an object that is no node): the first top-level node;
  // a label: its first child; null for a group, a node of another
  // configuration, or when there is none.
  virtual IPdfOptionalContentGroup* GetFirstNode(IPdfOptionalContentGroup* node) = 0;
  // Slot 6. The next node at the same level, or null.
  virtual IPdfOptionalContentGroup* GetNextNode(IPdfOptionalContentGroup* node) = 0;
  // Slot 7. The label above the node, or null at the top level.
  virtual IPdfOptionalContentGroup* GetParentNode(IPdfOptionalContentGroup* node) = 0;
  // Slot 8. The 0-based indices of the pages whose resources (forms'
  // included) refer to the group, one per reference, in page order; empty
  // for null or a label. Null only when out of memory.
  virtual IPdfList* GetGroupPages(IPdfOptionalContentGroup* group) = 0;
  // Slot 9. Whether the group is visible under the current usage, state
  // overrides and configuration.
  virtual bool IsGroupVisible(IPdfOptionalContentGroup* group) = 0;
  // Slot 10. Overrides the group's state (the file is not changed).
  virtual void SetGroupState(IPdfOptionalContentGroup* group, bool visible) = 0;
  // Slot 11. Drops every override.
  virtual void ResetGroupStates() = 0;
  // Slot 12. Points every use of the listed groups in the pages' content
  // at `target`; the merged groups stay listed. False for a null or
  // foreign target.
  virtual bool MergeGroups(IPdfOptionalContentGroup* target, IPdfList* groups) = 0;
  // Slot 13. Places the group in the Order after `sibling` or under
  // `parent` (either may be null). False for a null or foreign group.
  virtual bool AddToOrder(IPdfOptionalContentGroup* group, IPdfOptionalContentGroup* parent,
                          IPdfOptionalContentGroup* sibling) = 0;
  // Slot 14. Deletes the group's objects from the pages (`removeObjects`)
  // or only their marks, then takes the group out of the optional-content
  // properties. False for a null or foreign group.
  virtual bool RemoveGroup(IPdfOptionalContentGroup* group, bool removeObjects) = 0;
  // Slot 15. The usage type (0 View, 1 Design, 2 Print, 3 Export; others
  // are ignored); a non-zero toggle switches the use of the AS entries
  // instead of dropping the overrides they decide.
  virtual void SetUsage(uint32_t usage, uint32_t toggle) = 0;
  // Slot 16. Whether the page object is visible (its OC marks, and a
  // form's OC entry).
  virtual bool IsObjectVisible(IPdfPageObject* object) = 0;
  // Slot 17. Copies into this document the layers that the source pages
  // use, onto the destination pages at the same positions of the two lists
  // of page indices, listed under `name` (may be null). False for a null
  // source or source list and for lists of different lengths; true at
  // once for a null destination list.
  virtual bool ImportOptionalContent(IPdfDocument* source, IPdfList* sourcePages, IPdfWideString* name,
                                     IPdfList* destinationPages) = 0;
  // Slot 18. For each listed group, the list GetGroupPages gives (the
  // outer list owns them), the pages scanned once. Null for null.
  virtual IPdfList* GetPagesOfGroups(IPdfList* groups) = 0;
  // Slot 19. 0 every page query scans again; 1 queries reuse the scan once
  // made; 2 the next query scans, then 1.
  virtual void SetPageScanMode(uint32_t mode) = 0;
};
