#pragma once

// CPdfOptionalContent: the public optional-content object (document slot
// 51) over a platform optional-content context of the document, shared
// with whoever asks for it through the context id (the renderer draws
// with it). It adds the program's own work: which pages use a group (a
// scan of the pages' resources, cached as the scan mode says), merging
// and removing groups in the pages' content (pages changed are written
// again), placing groups in the Order and importing the layers of copied
// pages through the engine's optional-content merger.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_optional_content.h"

class CEngineDocument;
class CPdfOptionalContentGroup;
class CPdfiumDictionary;
class CPdfiumOcContext;
class CPdfiumPageObject;
class CPdfiumPageObjects;
struct CPdfiumOcNode;

class CPdfOptionalContent final : public CPdfRefCounted<IPdfOptionalContent> {
 public:
  // Over `document` (not owned; may have no platform document) and
  // `context` (made for the document when empty).
  CPdfOptionalContent(CEngineDocument* document, std::shared_ptr<CPdfiumOcContext> context);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfOptionalContentGroup* GetFirstNode(IPdfOptionalContentGroup* node) override;
  IPdfOptionalContentGroup* GetNextNode(IPdfOptionalContentGroup* node) override;
  IPdfOptionalContentGroup* GetParentNode(IPdfOptionalContentGroup* node) override;
  IPdfList* GetGroupPages(IPdfOptionalContentGroup* group) override;
  bool IsGroupVisible(IPdfOptionalContentGroup* group) override;
  void SetGroupState(IPdfOptionalContentGroup* group, bool visible) override;
  void ResetGroupStates() override;
  bool MergeGroups(IPdfOptionalContentGroup* target, IPdfList* groups) override;
  bool AddToOrder(IPdfOptionalContentGroup* group, IPdfOptionalContentGroup* parent,
                  IPdfOptionalContentGroup* sibling) override;
  bool RemoveGroup(IPdfOptionalContentGroup* group, bool removeObjects) override;
  void SetUsage(uint32_t usage, uint32_t toggle) override;
  bool IsObjectVisible(IPdfPageObject* object) override;
  bool ImportOptionalContent(IPdfDocument* source, IPdfList* sourcePages, IPdfWideString* name,
                             IPdfList* destinationPages) override;
  IPdfList* GetPagesOfGroups(IPdfList* groups) override;
  void SetPageScanMode(uint32_t mode) override;

  // What a walk over a group's objects does with an object that uses the
  // group: 0 nothing more, 1 delete it, 2 strip its OC marks.
  using ObjectHandler = std::function<int(CPdfiumPageObject* object)>;

 private:
  ~CPdfOptionalContent() override;

  // The node of ours behind `node` when it belongs to this context's
  // configuration; null otherwise.
  CPdfOptionalContentGroup* OwnNode(IPdfOptionalContentGroup* node) const;
  // The context's record of an object; null when the Order has none.
  CPdfiumOcNode* RecordOf(const CPdfOptionalContentGroup* node) const;
  IPdfOptionalContentGroup* Wrap(const CPdfiumOcNode* record) const;

  // The page scan (optional_content_pages.cpp).
  void ScanPagesIfNeeded();
  void ScanResources(CPdfiumDictionary* resources, int64_t page, std::set<const CPdfiumDictionary*>* seen, int depth);
  void AddUse(const CPdfiumDictionary* group, int64_t page);
  std::vector<int64_t> PagesOf(const CPdfiumDictionary* group) const;
  IPdfList* NewPageList(const CPdfiumDictionary* group) const;
  // Walks the objects of the pages that use `group`, calling `handler` for
  // each object that refers to it; pages and forms changed are written
  // again.
  void WalkGroupObjects(const CPdfiumDictionary* group, const ObjectHandler& handler);
  bool WalkList(CPdfiumPageObjects* list, const CPdfiumDictionary* group, const ObjectHandler& handler, int depth);

  CEngineDocument* document_;
  std::shared_ptr<CPdfiumOcContext> context_;
  std::map<const CPdfiumDictionary*, std::vector<int64_t>> cache_;
  bool scanned_ = false;
  uint32_t scanMode_ = 0;
};

// A new optional-content object over `document` (and `context`, made for
// the document when empty); null with 0x8007000E when it cannot be made.
IPdfOptionalContent* NewOptionalContent(CEngineDocument* document,
                                        std::shared_ptr<CPdfiumOcContext> context = nullptr);
