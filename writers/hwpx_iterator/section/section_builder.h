#pragma once

// CHwpxSectionBuilder turns the pages handed to the HWPX writer into the
// body of the package's single section: every page starts a paragraph with
// a page break, section properties when its geometry differs from the
// previous page's, a column record and a bookmark named with its index;
// its items and groups follow. It owns the header model, the section root
// and the section file, and keeps the plain text of the last page built.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/header/hwpx_head.h"
#include "writers/hwpx_iterator/iterator/page/iterator_group.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/section/hyperlink_field.h"
#include "writers/hwpx_iterator/section/paragraph.h"
#include "writers/hwpx_iterator/section/sec_pr.h"
#include "writers/hwpx_iterator/section/section_file.h"

class TiXmlDocument;
class TiXmlElement;

namespace hwpx_iterator {

// Most items one page builds; further items are skipped.
inline constexpr uint32_t kMaxPageItemsBuilt = 1u << 20;

// Points to HWPUNIT, rounded to twips: trunc(points x 20 + 0.5) x 5, and
// x 10 for the doubled form. NaN gives 0; values beyond 32 bits saturate.
int32_t ToHwpUnit(float points);
int32_t ToHwpUnitX2(float points);

// What one item is built with; copied at every step down the tree.
struct CHwpxBuildContext {
  bool lastLine = false;
  bool firstLine = false;
  bool inTextBlock = false;
  bool isLayer = false;
  bool pageRotated = false;
  bool inTable = false;
  bool inTextBox = false;
  bool flowAllowed = true;
  float prevBottom = 0;
  float prevRight = 0;
  float columnX = 0;
  int32_t rotation = 0;
  PageGeometry prevGeometry;
  bool firstPage = false;
  int32_t pageIndex = 0;
  int32_t zOrderBase = 0;
  bool textBoxFlag = false;
  int depth = 0;
  PageElementRef current;
  PageElementRef previous;
  int32_t left = 0;
  int32_t right = 0;
  int32_t intent = 0;
  int32_t prev = 0;
  int32_t next = 0;
  HwpxLineSpacing lineSpacing;

  void Init() { *this = CHwpxBuildContext{}; }
  void SetLineSpacing(const HwpxLineSpacing& spacing) { lineSpacing = spacing; }
};

// The state of one page through its whole walk.
struct CHwpxPageState {
  PageGeometry geometry;
  std::wstring pageText;
  int32_t widestTextBox = 0;
  bool textBoxEmitted = false;
  int32_t zOrderCounter = 0;
  uint32_t itemsBuilt = 0;
};

// The paragraph that content goes into; a fresh state starts a new flow.
struct HwpxBuilderState {
  CHwpxParagraph* paragraph = nullptr;
};

enum HwpxItemCategory : int32_t {
  kItemNothing = 0,
  kItemPicture = 1,
  kItemText = 2,
  kItemDrawing = 3,
  kItemTable = 4,
  kItemGroup = 5,
  kItemPage = 6,
  kItemBookmark = 7,
  kItemTextBlock = 8,
};

// A text block counts as a plain group while `flattening`.
int32_t GetItemCategory(const CIteratorElement* item, bool flattening = false);
// True for no item; a group is empty when its layer and children are.
bool IsEmptyItem(const CIteratorElement* item);

// The line spacing of the context's current item: fixed at the line height
// for a text line, otherwise the context's own.
HwpxLineSpacing MakeLineSpacing(CHwpxBuildContext& context);
// Left and top paragraph offsets of the current item (HWPUNIT, at least 0).
int32_t LeftOffset(CHwpxBuildContext& context);
int32_t TopOffset(CHwpxBuildContext& context);

// The rotation in radians (0 to 2 pi) of a 3x3 matrix; 0 when it is no
// rotation.
float GetRotationAngle(const PageMatrix& m);
// Margins from the page and content boxes; sets the page-is-rotated flag.
void ComputePageMargins(PageGeometry* geometry, CHwpxBuildContext* context);
bool SamePageBox(const PageBox& a, const PageBox& b);
bool SamePageGeometry(const PageGeometry& a, const PageGeometry& b);
// Width in HWPUNIT of a text, a text line (the sum) or a group (the widest).
int32_t MeasureTextWidth(const CIteratorElement* item);
void SetColumnsFromChildren(HwpxColumnDef* record, const std::vector<PageElementRef>& children, int32_t totalWidth);

class CHwpxSectionBuilder : public IHwpxCloneOwner {
 public:
  CHwpxSectionBuilder();
  ~CHwpxSectionBuilder() override;
  CHwpxSectionBuilder(const CHwpxSectionBuilder&) = delete;
  CHwpxSectionBuilder& operator=(const CHwpxSectionBuilder&) = delete;

  // Appends `page` to the section root; true.
  virtual bool BuildPage(const CIteratorPage& page);
  virtual bool WriteManifestItems(TiXmlElement* manifest);
  // Links header.xml's root into `document`; secCnt 1 when `packageMode`.
  virtual bool BuildHeaderXml(TiXmlDocument* document, bool packageMode);
  // Prints the section root's new paragraphs into the section file at
  // `path` (created on the first call) and removes them from the model.
  virtual bool WriteSection(TiXmlDocument* document, const std::string& path);

  // Writes folder + "/Preview/PrvText.txt" from the last page's text.
  bool WritePreviewText(const std::string& folder);
  bool CloseSectionFile();
  bool SectionFileOpen() const { return sectionFileOpen_; }

  void SetPageIndex(int32_t index) { pageIndex_ = index; }
  // The package folder pictures are written into (its BinData folder).
  void SetWorkFolder(std::string folder) { workFolder_ = std::move(folder); }
  const std::string& WorkFolder() const { return workFolder_; }
  CHwpxHead& Head() { return head_; }
  CHwpxSection& SectionRoot() { return *sectionRoot_; }
  const std::wstring& PageText() const { return pageText_; }
  HwpxFieldCounters& FieldCounters() { return fieldCounters_; }

  // Building steps, used by the dispatch and by the item builders.
  bool BuildItem(const PageElementRef& item, HwpxBuilderState& state, CHwpxParaList& list,
                 const CHwpxBuildContext& context, CHwpxPageState& page);
  bool EnsureParagraph(HwpxBuilderState& state, CHwpxParaList& list, CHwpxBuildContext& context, bool forceNew);
  bool EnsureParagraphWithRun(HwpxBuilderState& state, CHwpxParaList& list, bool forceNew);
  // Builds the context's current item by its category; true for pictures,
  // drawings, tables, groups, pages and bookmarks.
  bool Dispatch(HwpxBuilderState& state, CHwpxParaList& list, CHwpxBuildContext& context, CHwpxPageState& page);

  // Text assembly state of this builder: the number of characters written
  // into the current text line's paragraph, and whether a text block is
  // being taken apart into its lines.
  uint32_t& TextPosition() { return textPosition_; }
  bool Flattening() const { return flattening_; }
  void SetFlattening(bool on) { flattening_ = on; }

 private:
  bool BuildPageItem(const std::shared_ptr<CIteratorPage>& pageItem, HwpxBuilderState& state, CHwpxParaList& list,
                     CHwpxBuildContext& context, CHwpxPageState& page);
  void BuildGroup(const CIteratorGroup& group, HwpxBuilderState& state, CHwpxParaList& list,
                  CHwpxBuildContext& context, CHwpxPageState& page);

  CHwpxHead head_;
  std::unique_ptr<CHwpxSection> sectionRoot_;
  std::wstring pageText_;
  PageGeometry prevGeometry_;
  bool builtPage_ = false;
  int32_t pageIndex_ = 0;
  SectionFileWriter sectionFile_;
  bool sectionFileOpen_ = false;
  bool sectionFileFailed_ = false;
  HwpxFieldCounters fieldCounters_;
  std::string workFolder_;
  uint32_t textPosition_ = 0;
  bool flattening_ = false;
};

// Registers the factory makers of the section element classes.
void RegisterHwpxSectionNodes();

}  // namespace hwpx_iterator
