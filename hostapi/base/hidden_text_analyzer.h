#pragma once

// CHiddenTextAnalyzer: finds the characters of a document that a reader
// cannot see: text outside the page box, text cut away by its own clip,
// text covered (more than nine tenths of a character) by opaque graphics
// painted above it, text drawn in the colour of what lies beneath it and
// text almost fully transparent. It records what it finds as character
// indices per page and text object: text directly on a page in
// HiddenCharMap, text inside form objects in FormHiddenCharMap under the
// form object that holds it. A character index counts the text object's
// characters only (kerning items skipped), from 0; a vector may list an
// index twice and its readers sort it and drop duplicates.
//
// The recorded objects belong to the parsed content of the engine pages,
// which the analyzer keeps alive; before anyone reads the maps, the
// entries of a page whose content was parsed again (or whose objects left
// their lists) are dropped, so that no freed object is ever touched.
//
// Integer geometry goes through the polygon helpers over one clipper.
// Every page is rendered once without its text, at one pixel per point
// and without its rotation; a page too large for that bitmap is analysed
// without the colour test.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "hostapi/base/polygon_clipper.h"
#include "hostapi/base/polygon_helpers.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CEngineDocument;
class CEnginePage;
class CPdfiumBitmap;
class CPdfiumClipPath;
class CPdfiumFormObject;
class CPdfiumPage;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumStream;
class CPdfiumTextObject;
class IPdfIntegerList;

using HiddenChars = std::vector<int32_t>;
using TextHiddenChars = std::map<CPdfiumTextObject*, HiddenChars>;
using HiddenCharMap = std::map<int32_t, TextHiddenChars>;
using FormHiddenCharMap = std::map<int32_t, std::map<CPdfiumFormObject*, TextHiddenChars>>;

class CHiddenTextAnalyzer {
 public:
  CHiddenTextAnalyzer();
  ~CHiddenTextAnalyzer();
  CHiddenTextAnalyzer(const CHiddenTextAnalyzer&) = delete;
  CHiddenTextAnalyzer& operator=(const CHiddenTextAnalyzer&) = delete;

  // Binds the document (borrowed; null unbinds) and empties the maps.
  void Init(CEngineDocument* document);
  CEngineDocument* GetDocument() const { return document_; }

  // Empties both maps, analyses every page and returns a new list of the
  // indices of the pages with hidden characters, ascending (empty without
  // a document); null when the list cannot be allocated (the maps keep
  // what was found).
  IPdfIntegerList* AnalyzeDocument();
  // Analyses one parsed page; true when it has a hidden character.
  bool AnalyzePage(CEnginePage* page, int32_t pageIndex);

  // The page-level entry of a page, null when it has none.
  TextHiddenChars* FindPageEntry(int32_t pageIndex);
  // True when the page has an entry in either map.
  bool HasEntries(int32_t pageIndex);
  // Drops the entries of pages whose recorded objects are no longer in
  // their content (a parse again, a cleared cache); called before every
  // read of the maps.
  void DropStaleEntries();
  // Forgets every finding.
  void Clear();

  HiddenCharMap& PageMap() { return pageMap_; }
  FormHiddenCharMap& FormMap() { return formMap_; }
  // How many form objects the last analysis met that draw `stream`.
  size_t CountFormUses(const CPdfiumStream* stream) const;
  // The engine page kept for an analysed page; null when none was kept.
  std::shared_ptr<CEnginePage> GetAnalyzedPage(int32_t pageIndex) const;

  // Whether every colour sample of `box` (page units, from the bitmap's
  // lower-left corner, y up) in `bitmap` (row 0 at the top) has the RGB
  // `rgb` (0xRRGGBB); false for negative values, pixels outside the bitmap
  // or no bitmap.
  static bool IsAreaUniformColour(const CPdfiumBitmap* bitmap, const CPdfiumRect& box, uint32_t rgb);
  // The page drawn without its top-level text objects at one pixel per
  // point, unrotated, over white; null without a platform page or for a
  // page beyond the bitmap limits.
  static std::unique_ptr<CPdfiumBitmap> RenderWithoutText(CPdfiumPage* page);

 private:
  struct PageScan;

  bool AnalyzeObject(PageScan* scan, CPdfiumPageObject* object, CPdfiumFormObject* form,
                     const std::optional<CPdfiumMatrix>& formMatrix, int depth);
  bool CheckTextPlacement(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                          const std::optional<CPdfiumMatrix>& formMatrix);
  bool CheckTextOutsidePage(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                            const CPdfiumRect& box, const std::optional<CPdfiumMatrix>& formMatrix);
  bool CheckTextClipped(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form, const CPdfiumRect& box,
                        const std::optional<CPdfiumMatrix>& formMatrix);
  bool CheckTextCovered(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                        const std::optional<CPdfiumMatrix>& formMatrix);
  bool CheckTextColour(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                       const std::optional<CPdfiumMatrix>& formMatrix);
  void AddOccluder(PageScan* scan, CPdfiumPageObject* object, const std::optional<CPdfiumMatrix>& formMatrix);
  void AddObjectClip(IntPathList* polygons, const CPdfiumClipPath& clip, const std::optional<CPdfiumMatrix>& formMatrix);
  IntPathList ClipPathToPolygons(const CPdfiumClipPath& clip, const CPdfiumMatrix& matrix);

  HiddenChars& Record(int32_t pageIndex, CPdfiumFormObject* form, CPdfiumTextObject* text);
  void MarkAllChars(int32_t pageIndex, CPdfiumFormObject* form, CPdfiumTextObject* text);
  // The character boxes of `text` on the page (through the text matrix and
  // the form matrix).
  std::vector<CPdfiumRect> CharBoxes(CPdfiumTextObject* text, const std::optional<CPdfiumMatrix>& formMatrix);

  CEngineDocument* document_ = nullptr;
  CPolygonClipper clipper_;
  HiddenCharMap pageMap_;
  FormHiddenCharMap formMap_;
  // The analysed pages with entries, kept alive while the maps point into
  // their content.
  std::map<int32_t, std::shared_ptr<CEnginePage>> pages_;
  std::map<const CPdfiumStream*, size_t> formUses_;
};
