#pragma once

// CEnginePage: the program's page over one platform page of a
// CEngineDocument. The document makes it on the first request for the page
// and keeps it in its page cache; everyone else holds it through shared
// references. It answers the page-level attributes (the five boxes with
// their fallbacks, rotation, thumbnail, user unit, tab order, last-modified
// date, additional actions), parses and releases its content, makes its
// text page, text search and link extractor on demand, keeps the
// platform annotation list and the annotation list made by the annotation
// layer, archives its dictionary into a byte buffer and back, and carries
// the soft-delete flag that the document's page numbering honours.
//
// Every operation that needs the platform page or its dictionary answers
// null, 0, false, an empty text or the empty rectangle without one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CEngineDocument;
class CPageAnnotList;
class CPdfiumAnnotList;
class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumLinkExtractor;
class CPdfiumNumber;
class CPdfiumObject;
class CPdfiumObjectList;
class CPdfiumPage;
class CPdfiumStream;
class CPdfiumTextFind;
class CPdfiumTextPage;
enum class PdfiumTextDirection : int;

// Page box codes of CEnginePage::GetBox.
enum EnginePageBox : int {
  kEngineMediaBox = 0,
  kEngineCropBox = 1,
  kEngineBleedBox = 2,
  kEngineTrimBox = 3,
  kEngineArtBox = 4,
};

// Tab order codes of CEnginePage::GetTabs and SetTabs.
enum EnginePageTabs : int {
  kEngineTabsNone = 0,
  kEngineTabsWidget = 1,     // "W"
  kEngineTabsStructure = 2,  // "S"
  kEngineTabsRow = 3,        // "R"
  kEngineTabsColumn = 4,     // "C"
};

class CRegionCommand;
class CRegionPictureCommand;

class CEnginePage : public std::enable_shared_from_this<CEnginePage> {
 public:
  ~CEnginePage();
  CEnginePage(const CEnginePage&) = delete;
  CEnginePage& operator=(const CEnginePage&) = delete;

  // The owning document (not owned; may be closed while the page lives).
  CEngineDocument* GetDocument() const { return document_; }
  // The platform page; null when the page was made without one.
  CPdfiumPage* GetPlatformPage() const { return page_.get(); }
  // An undo command that covers `rect` with a rendered picture of it,
  // asking `callback` (may be empty) first; null without a platform page.
  std::shared_ptr<CRegionPictureCommand> CreateRegionPictureCommand(
      const CPdfiumRect& rect, std::function<bool(CPdfiumPage*, const CPdfiumRect&)> callback);
  // An undo command whose first Apply runs `callback` over the page and
  // `rect` and whose Revert restores the page's objects (CRegionCommand);
  // null without a platform page.
  std::shared_ptr<CRegionCommand> NewRegionCommand(const CPdfiumRect& rect,
                                                   std::function<bool(CPdfiumPage*, const CPdfiumRect&)> callback);
  // The page dictionary; null without a platform page or dictionary.
  CPdfiumDictionary* GetPageDict() const;

  // --- Content ---
  // Parses the platform page's content; with `reparse` it is parsed again
  // even when parsed (the text page, text finder and link extractor made
  // over the earlier objects go with them). False without a platform page.
  bool ParseContent(bool reparse = false);
  // True when the platform page's content is parsed.
  bool IsContentParsed() const;
  // Releases the parsed content (the page objects are freed, and with
  // them the text page, text finder and link extractor, which point into
  // them), lets the document's page data drop what is no longer in use
  // and empties the page's render cache. Nothing without a platform page.
  void ClearCaches();
  // Ends a pass over the page (one layout of it, when what it laid out is
  // no longer used): the platform annotation list goes, and of the objects
  // `loaded` numbers (those read from the file during the pass) the
  // unchanged link annotations, actions, destinations and name tree nodes
  // are let go, to be read again when next needed. Once the pass and its
  // annotation list are gone nothing keeps pointers to such objects; link
  // annotations stay while another page of the document keeps a platform
  // annotation list, and nothing is let go while the annotation layer's
  // list of the page exists.
  void EndPass(const std::vector<uint32_t>& loaded);
  // True while the page keeps a platform annotation list (a pass's or the
  // annotation layer's).
  bool HoldsAnnotationList() const { return annotRenderList_ || annotList_; }
  // Empties only the page's render cache (the decoded images kept between
  // renders).
  void ClearRenderCache();

  // The page rectangle the platform page computed when it was loaded (the
  // crop box within the media box); empty without a platform page.
  CPdfiumRect GetPageRect() const;
  // User space to display space (/Rotate included), as the platform page
  // computed it; the identity without a platform page.
  CPdfiumMatrix GetPageMatrix() const;

  // The box of `code` (EnginePageBox) with its fallbacks: media box from
  // the inherited MediaBox; crop box from CropBox, else MediaBox; bleed,
  // trim and art boxes from their own entry, else CropBox, else MediaBox.
  // The first value found must be an array (it gives the box as stored,
  // [left bottom right top]); any other value, no value, or a code above
  // 4 give the empty rectangle.
  CPdfiumRect GetBox(int code) const;
  CPdfiumRect GetMediaBox() const { return GetBox(kEngineMediaBox); }
  CPdfiumRect GetCropBox() const { return GetBox(kEngineCropBox); }
  CPdfiumRect GetBleedBox() const { return GetBox(kEngineBleedBox); }
  CPdfiumRect GetTrimBox() const { return GetBox(kEngineTrimBox); }
  CPdfiumRect GetArtBox() const { return GetBox(kEngineArtBox); }
  // Store a new array [left bottom right top] under the page's own entry
  // (values inherited from ancestors are not touched).
  void SetMediaBox(float left, float bottom, float right, float top) { SetBox("MediaBox", left, bottom, right, top); }
  void SetCropBox(float left, float bottom, float right, float top) { SetBox("CropBox", left, bottom, right, top); }
  void SetBleedBox(float left, float bottom, float right, float top) { SetBox("BleedBox", left, bottom, right, top); }
  void SetTrimBox(float left, float bottom, float right, float top) { SetBox("TrimBox", left, bottom, right, top); }
  void SetArtBox(float left, float bottom, float right, float top) { SetBox("ArtBox", left, bottom, right, top); }

  // The inherited Rotate as an integer, not normalised (450 stays 450); 0
  // when absent.
  int GetRotate() const;
  // Sets the page's own Rotate number in place, or adds a new integer
  // entry when the page has none of its own.
  void SetRotate(int angle);
  // The inherited Thumb value; null when absent.
  CPdfiumObject* GetThumb() const;
  // Gives the page's own thumbnail stream the decoded data of `stream`;
  // without one, a copy of `stream` becomes the page's Thumb (stored as a
  // new indirect object, as streams must be). Null changes nothing.
  void SetThumb(const CPdfiumStream* stream);
  // The inherited UserUnit; 1.0 when absent.
  float GetUserUnit() const;
  // Sets the page's own UserUnit number in place, or adds a new real entry.
  void SetUserUnit(float value);
  // The page's own Tabs as an EnginePageTabs code; 0 when absent, not a
  // name, empty or unknown.
  int GetTabs() const;
  // Sets Tabs to the name of `code` (1 to 4); other codes change nothing.
  void SetTabs(int code);
  // The inherited LastModified when it is a string; empty otherwise.
  CPdfiumByteString GetLastModified() const;
  // LastModified becomes a string holding `date`.
  void SetLastModified(const CPdfiumByteString& date);
  // The page's own AA dictionary; null when absent.
  CPdfiumDictionary* GetAdditionalActions() const;

  // --- Companions, made on first use and kept until the content is
  // released or parsed again, or the page goes ---
  // The platform text page of the page's content (parsed first when it is
  // not), in the document's reading direction, with its characters built;
  // null without a platform page.
  CPdfiumTextPage* GetTextPage();
  // A text search over GetTextPage; null without one.
  CPdfiumTextFind* GetTextFinder();
  // The web links found in GetTextPage; null without one.
  CPdfiumLinkExtractor* GetLinkExtractor();

  // The platform annotation list of the page, with which the page is drawn
  // with its annotations: made on first use and kept until the page is
  // loaded over another dictionary or goes (it reads the page dictionary,
  // not the parsed content). Null without a page dictionary.
  CPdfiumAnnotList* GetAnnotRenderList();

  // The annotation list, made on first use by the annotation layer (see
  // EngineModelWiring) and kept; null without a platform page or when that
  // layer is not wired.
  CPageAnnotList* GetAnnotList();

  // --- Archive ---
  // The page dictionary and everything it reaches (its ancestors without
  // their Kids, its resources, content and annotations) as an object
  // record; null without a page dictionary or when nothing was written.
  std::unique_ptr<std::vector<uint8_t>> SaveToBuffer() const;
  // Restores the page from a record made by SaveToBuffer: the archived
  // page dictionary, attached to this page's parent, becomes the content
  // of the page dictionary, which keeps its object number and its place
  // in the page tree; the page is loaded again and its content parsed.
  // References of the archived objects to the archived page point at the
  // page itself. False, with the page unchanged, without a page
  // dictionary, for null, empty, cut short or unreadable data, or when the
  // record's root is no page dictionary.
  bool LoadFromBuffer(const uint8_t* data, size_t size);

  // Loads the platform page again over `dict` of `document` (page caching
  // on, the content not parsed), as after a change of the dictionary or
  // its place; the text companions and the platform annotation list go
  // with the old dictionary.
  void ReloadPlatformPage(CPdfiumDocument* document, CPdfiumDictionary* dict);
  // Lets go of the page dictionary and the platform document (the page
  // keeps answering, with empty values, and parses to nothing): the
  // document calls it when the dictionary may go away while the page lives
  // on (close, a failed reload, a page dropped on reload).
  void Detach();

  // The soft-delete flag: 1 while the page is marked deleted; the page
  // keeps its place in the page tree until the document purges it.
  uint32_t GetDeleted() const { return deleted_; }
  bool IsDeleted() const { return deleted_ != 0; }
  void SetDeleted(uint32_t deleted) { deleted_ = deleted; }

 private:
  friend std::shared_ptr<CEnginePage> MakeEnginePage(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page);
  struct MakeKey {};

 public:
  // Use MakeEnginePage.
  CEnginePage(MakeKey, CEngineDocument* document, std::unique_ptr<CPdfiumPage> page);

 private:
  // The inherited value of `key` (page dictionary, then its Parent chain);
  // null when none has it.
  CPdfiumObject* GetInherited(std::string_view key) const;
  void SetBox(std::string_view key, float left, float bottom, float right, float top);
  // The number stored directly in the page dictionary under `key`; null
  // for none, or for a reference (a shared indirect number is not changed
  // in place, as that would change other pages too).
  CPdfiumNumber* GetOwnNumber(std::string_view key) const;
  CPdfiumObjectList* GetObjectList() const;
  // Destroys the text page, text finder and link extractor.
  void DropTextCompanions();

  CEngineDocument* document_;
  std::unique_ptr<CPdfiumPage> page_;
  std::unique_ptr<CPdfiumTextPage> textPage_;
  std::unique_ptr<CPdfiumTextFind> textFinder_;
  std::unique_ptr<CPdfiumLinkExtractor> linkExtractor_;
  std::unique_ptr<CPdfiumAnnotList> annotRenderList_;
  CPageAnnotList* annotList_ = nullptr;
  uint32_t deleted_ = 0;
};

// Makes a page of `document` over `page` in one allocation with its shared
// control block (so that shared_from_this works at once).
std::shared_ptr<CEnginePage> MakeEnginePage(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page);

// Gives `loaded`, a page dictionary read from an archive, the parent of
// `oldPage`, the page it replaces: when `oldPage` has a Parent dictionary
// it becomes `loaded`'s Parent (a reference in `objects` when indirect),
// whatever `loaded` held there, so that the page stays under the node whose
// Kids list it. Without one, `loaded` keeps no Parent, as an archived
// parent is a copy outside the page tree. Nothing for null dictionaries.
void ReparentLoadedPage(const CPdfiumDictionary* oldPage, CPdfiumDictionary* loaded, CPdfiumObjectList* objects);

// The reading direction of `document`'s pages: right to left when the
// catalog's ViewerPreferences has Direction R2L (exactly), else left to
// right (also without a document).
PdfiumTextDirection GetReadingDirection(CPdfiumDocument* document);

// A new stream holding, for each stream element of `contents` in order, its
// decoded data, with one space before each such element after position 0
// (elements that are not streams contribute nothing). The stream is added
// to `objects` as a new indirect object and marked modified. Null when
// either argument is missing.
CPdfiumStream* MergeContentStreams(const CPdfiumArray* contents, CPdfiumObjectList* objects);

// `matrix` followed by a rotation of `degrees` (counter-clockwise) about
// the point (x, y), which stays where it is.
CPdfiumMatrix RotateMatrixAround(const CPdfiumMatrix& matrix, float degrees, float x, float y);
