#pragma once

// CPdfiumAnnotList: the annotations of one page, one CPdfiumAnnot per
// element of the page's Annots array, in the same order. Building the list
// repairs Annots (elements that are no dictionary go, direct dictionaries
// become indirect objects) and, when the form asks for it
// (NeedAppearances), lets the form layer generate the widgets'
// appearances. Insertions and removals change the list and Annots at the
// same index.
//
// The list owns the annotations it holds. An annotation taken out by
// RemoveAt belongs to the caller; one given to InsertAnnot belongs to the
// list from then on, which becomes its owner. The display side
// (DisplayAnnots onto a render context or a device) is the render stage's
// CPdfiumAnnotDisplay over the listed annotations in list order; its
// parsed forms go when an annotation's ClearCachedAP is called, so layers
// filled before that must not be rendered afterwards.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/render/pdfium_annot_display.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumPage;
class CPdfiumPageObjects;
class CPdfiumRenderContext;
class CPdfiumRenderDevice;
struct CPdfiumRenderOptions;

class CPdfiumAnnotList {
 public:
  // Generates the appearance of one widget annotation of `document`; the
  // form layer installs it.
  using WidgetAppearanceGenerator = void (*)(CPdfiumDocument* document, CPdfiumDictionary* widget);
  // Installs (or with null removes) the generator that building a list
  // calls for each widget when the catalog's AcroForm has NeedAppearances
  // true.
  static void SetWidgetAppearanceGenerator(WidgetAppearanceGenerator generator);
  static WidgetAppearanceGenerator GetWidgetAppearanceGenerator();

  // Builds the list of `page` (its document and dictionary); an empty list
  // for a null page or a page without an Annots array.
  explicit CPdfiumAnnotList(CPdfiumPage* page);
  ~CPdfiumAnnotList();
  CPdfiumAnnotList(const CPdfiumAnnotList&) = delete;
  CPdfiumAnnotList& operator=(const CPdfiumAnnotList&) = delete;

  // The page's document and dictionary; null for a list made without page.
  CPdfiumDocument* GetDocument() const { return document_; }
  CPdfiumDictionary* GetPageDict() const { return pageDict_; }

  // The number of listed annotations.
  size_t Count() const { return annots_.size(); }
  // The annotation at `index`; null past the end.
  CPdfiumAnnot* GetAt(size_t index) const;
  // The index of `annot` (compared by pointer); -1 when not listed.
  int GetIndex(const CPdfiumAnnot* annot) const;
  // The first annotation over `dict`; null when none.
  CPdfiumAnnot* FindByDict(const CPdfiumDictionary* dict) const;

  // Inserts `annot` before `index` (appended at or past the end) and takes
  // it over, unless the list holds it already. Unless
  // `keepAnnotsUnchanged`, Annots (created empty when the page has none)
  // gets a reference to its dictionary at the same index, the dictionary
  // first becoming an indirect object when it is direct; nothing is added
  // when that dictionary is already an element of Annots. False for a null
  // annotation or one without dictionary.
  bool InsertAnnot(size_t index, CPdfiumAnnot* annot, bool keepAnnotsUnchanged = false);
  // Takes the annotation at `index` out of the list and hands it to the
  // caller; unless `keepAnnotsUnchanged`, Annots element `index` goes too.
  // Null past the end.
  std::unique_ptr<CPdfiumAnnot> RemoveAt(size_t index, bool keepAnnotsUnchanged = false);

  // Appends the visible annotations' normal appearances to `context` as
  // layers, or draws them onto `device` (see CPdfiumAnnotDisplay: show
  // flags 1 ordinary, 2 widgets, 3 both). Returns how many were shown.
  size_t DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderContext* context, bool printing,
                       const CPdfiumMatrix& matrix, uint32_t showFlags, const CPdfiumRenderOptions* options = nullptr);
  size_t DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderDevice* device, bool printing,
                       const CPdfiumMatrix& matrix, uint32_t showFlags, const CPdfiumRenderOptions* options = nullptr);

 private:
  friend class CPdfiumAnnot;
  class Display;

  // Drops the display's parsed forms (an annotation's appearance changed).
  void ResetDisplay();
  CPdfiumArray* GetAnnotsArray() const;
  CPdfiumArray* GetOrCreateAnnotsArray();

  CPdfiumDocument* document_ = nullptr;
  CPdfiumDictionary* pageDict_ = nullptr;
  std::vector<std::unique_ptr<CPdfiumAnnot>> annots_;
  std::unique_ptr<Display> display_;
};
