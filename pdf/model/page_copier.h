#pragma once

// CPageCopier: copies pages from one engine document into another (or to
// a new position of the same one). A copy is a new Page dictionary with
// the source page's entries, the attributes it inherits (MediaBox with
// CropBox, Resources, Rotate), and copies of everything it reaches,
// renumbered into the destination; form widgets become fields of the
// destination's form and annotations point at the new page. One copier's
// object map makes objects shared by several copied pages (fonts, images)
// copy once. The copier also deletes pages with their form controls,
// moves and swaps pages in the page tree, and adds the bookmark of an
// appended document that carries the source's outline.
//
// A copier is short-lived: construct, Init, copy any number of pages,
// destroy. It owns only its map and lists; documents and forms belong to
// the caller.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/model/object_cloner.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CDocumentFormAccess;
class CEngineDocument;
class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFormControl;
class CPdfiumFormField;
class CPdfiumInterForm;
class CPdfiumObject;
class CPdfiumObjectList;
class CPdfiumReference;

class CPageCopier {
 public:
  CPageCopier();
  ~CPageCopier();
  CPageCopier(const CPageCopier&) = delete;
  CPageCopier& operator=(const CPageCopier&) = delete;

  // Stores the documents and the destination form (any may be null) and
  // makes an empty object map. Returns 1.
  int Init(CEngineDocument* destination, CPdfiumInterForm* destinationForm, CEngineDocument* source);

  // --- Copies ---
  // Copies source page `sourceIndex` to a new page at `destinationIndex`
  // (appended past the end), with its form fields and annotation parents.
  // A negative destination index makes no page.
  // The new page dictionary; null for a source index out of range, or when
  // the page cannot be made (nothing is left behind in the page tree).
  CPdfiumDictionary* CopyPage(int destinationIndex, int sourceIndex);
  // The same for the source page `sourcePage` whose index is
  // `sourceIndex`; a negative index copies the annotations as plain
  // objects (no fields are made). Null without a destination, page or
  // source document.
  CPdfiumDictionary* InsertPageCopy(int destinationIndex, CPdfiumDictionary* sourcePage, int sourceIndex);
  // Reads whether the source's signatures lock the form (SigFlags 3), once.
  void ReadSignatureFlags();
  // The page-level copy of `sourcePage` into `destinationPage`. 0 when a
  // page or the destination is missing, else 1.
  int CopyPageObject(CPdfiumDictionary* sourcePage, CPdfiumDictionary* destinationPage, CPdfiumDocument* destination);
  // Turns every reference inside `object` (a copy) into a reference to a
  // destination copy of its target, copying each target once per copier.
  // With `followTreeLinks` clear, entries Parent, Prev and First are not
  // followed. 0 when a reference cannot be copied (a missing object, a
  // page not copied through this copier) inside an array, which fails as a
  // whole; a dictionary drops such an entry and succeeds.
  int RemapReferences(CPdfiumObject* object, CPdfiumDocument* destination, bool followTreeLinks);
  // The destination number of the target of `reference`, copied on first
  // use; 0 when it is missing, is a Page or Pages dictionary not copied
  // through this copier, or its copy cannot be remapped.
  uint32_t CopyIndirectObject(CPdfiumDocument* destination, CPdfiumReference* reference, bool followTreeLinks);

  // --- Deletion ---
  // Deletes destination page `index` with its form controls. 1 when the
  // page was deleted; 0 without a destination or for an index out of range.
  int DeletePage(int index);
  // Deletes the form controls the destination form lists on page `index`.
  void DeletePageControls(int index);

  // --- Page order ---
  // Exchanges destination pages `first` and `second` in the page tree. 1
  // on success; 0 for an index out of range or a damaged tree.
  int SwapPages(int first, int second);
  // Exchanges two page dictionaries in their parents' Kids; pages under
  // different parents take along what they inherit. 1 on success, 0 when a
  // page lacks a Parent or its parent's Kids.
  int SwapPageObjects(CPdfiumDictionary* first, CPdfiumDictionary* second);
  // Moves `page` (or, when null, the page at `index`) before the page at
  // `target`, or after the last page when `target` is the page count.
  // Callers moving a page to a later position pass the target plus one. 1
  // on success (also when nothing needs to move); 0, with the tree as it
  // was, when a page or its parent's Kids is missing or the target's parent
  // cannot take the page (a direct node, or one that does not list it).
  int MovePage(int target, int index, CPdfiumDictionary* page);

  // --- Appended documents ---
  // Adds a last top-level outline item titled `title` (the source outline's
  // own Title, when it has one, wins) that leads to destination page
  // `firstPageIndex` ([page /XYZ 0 height-10 1]) and holds copies of the
  // source's outline items; the source's named destinations join the
  // destination's. Destinations of pages not copied through this copier
  // are dropped.
  void AddDocumentBookmark(CEngineDocument* destination, int firstPageIndex, const CPdfiumWideString& title,
                           CEngineDocument* source);

  // --- Form fields (see field_copier.h) ---
  // True when the source's signatures lock the form and `dict` is a
  // signature dictionary or the widget of a signed signature field.
  bool IsSignedSignatureWidget(const CPdfiumDictionary* dict);
  // Lists the source fields whose full name exists in the destination form
  // with a field type it cannot join. True when there are any.
  bool CollectConflictingFields(CEngineDocument* source);
  // Lists the controls of `sourcePage` that belong to conflicting fields.
  void CollectConflictingControls(CPdfiumDictionary* sourcePage, uint64_t pageValue);
  // Removes Parent from `widgetCopy` when `sourceWidget` belongs to a
  // conflicting field.
  void DetachConflictingWidget(CPdfiumDictionary* widgetCopy, const CPdfiumDictionary* sourceWidget);

  CEngineDocument* GetSourceDocument() const { return source_; }
  CEngineDocument* GetDestinationDocument() const { return destination_; }
  bool AreSignaturesLocked() const { return signaturesLocked_ != 0; }

 private:
  // Rebuilds the destination fields of the widgets of a copied page.
  void CopyPageFields(CPdfiumInterForm* destinationForm, int destinationIndex, CPdfiumInterForm* sourceForm,
                      int sourceIndex);
  // Gives the annotations of `page` their P and drops Annots entries that
  // are no dictionaries.
  void FixAnnotationParents(CPdfiumDocument* destination, CPdfiumDictionary* page);
  // The source form, from the source's form model on first use.
  CPdfiumInterForm* GetSourceForm();
  // Remaps `object` within the direct-nesting limit; pending dictionaries
  // are filled by DrainPending.
  int Remap(CPdfiumObject* object, CPdfiumDocument* destination, bool followTreeLinks, int depth);
  void DrainPending(CPdfiumDocument* destination);
  // Remaps the Annots array of a copied page entry by entry; an entry
  // whose annotation is missing becomes null (so that entries keep their
  // positions) and leaves with FixAnnotationParents or DropNullAnnots.
  // False when Annots is unusable.
  bool RemapAnnots(CPdfiumDictionary* page, CPdfiumDocument* destination);
  // Removes the null entries of a copied page's Annots (and an emptied
  // Annots).
  static void DropNullAnnots(CPdfiumDictionary* page);
  // Merges the source's Dests name tree into the destination's.
  void MergeNamedDests(CPdfiumDocument* destination, CPdfiumDocument* source);

  struct PendingRemap {
    uint32_t objNum;
    bool follow;
  };

  CEngineDocument* source_ = nullptr;
  // Shared with the field copies, so that an object the page and its
  // widgets both reach is copied once.
  CloneNumberMap objectMap_;
  CEngineDocument* destination_ = nullptr;
  CPdfiumInterForm* destinationForm_ = nullptr;
  CPdfiumInterForm* sourceForm_ = nullptr;
  std::unique_ptr<CDocumentFormAccess> sourceFormAccess_;
  std::vector<CPdfiumFormField*> conflictingFields_;
  uint32_t hasConflicts_ = 0;
  uint32_t firstCopy_ = 1;
  uint32_t signaturesLocked_ = 0;
  std::vector<CPdfiumFormControl*> conflictingControls_;
  uint64_t controlListPage_ = 0;
  // Destination copies whose dictionaries still hold source references.
  std::vector<PendingRemap> pending_;
};

// The value of `key` on `page` or the nearest ancestor that has it, as
// stored (a reference stays a reference). Null unless the page has Type
// Page and a dictionary Parent and `key` is not empty; a Parent chain that
// loops or runs deeper than the inheritance limit counts as absent.
CPdfiumObject* FindInheritedPageAttribute(CPdfiumDictionary* page, std::string_view key);
// Gives `target` what `source` inherits and `target` lacks: MediaBox (and
// then CropBox, else the media box), Resources and Rotate (else 0), in
// that order, stopping at the first that cannot be found. 1 when all were
// supplied, 0 when it stopped.
int CopyInheritedAttributes(CPdfiumDictionary* source, CPdfiumDictionary* target);
// Takes `page` out of its parent's Kids and lowers Count up the tree; an
// emptied parent leaves its own parent's Kids. Nothing when the page has
// no parent or the parent no Kids.
void RemovePageFromParent(CPdfiumDictionary* page);
// Whether InsertPageNextTo can put a page next to `anchor`: its parent is
// an indirect node whose Kids list it.
bool CanInsertPageNextTo(const CPdfiumDictionary* anchor);
// Puts `page` into the Kids of the parent of `anchor`, before it or
// (`after`) after it, and raises Count up the tree. False (nothing
// changes) when `anchor` is not found there.
bool InsertPageNextTo(CPdfiumDictionary* anchor, bool after, CPdfiumDictionary* page, CPdfiumObjectList* objects);
