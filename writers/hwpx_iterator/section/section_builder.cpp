/*
 * Walks the item tree of a page and appends it as paragraphs to the section root, whose content
 * WriteSection then moves to a document or a file. BuildPage clones the page and calls BuildItem,
 * which copies the context and calls Dispatch. Dispatch picks a builder by category, and groups
 * and pages come back into BuildItem for their children. Context passes down by copy, while one
 * CHwpxPageState serves the whole walk and HwpxBuilderState points to the paragraph being filled.
 * BuildPage keeps the geometry for comparison with the next page, so pages must be built in
 * document order.
 */
#include "writers/hwpx_iterator/section/section_builder.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "writers/hwpx_iterator/iterator/page/iterator_bookmark.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/iterator/page/page_limits.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/section/curve.h"
#include "writers/hwpx_iterator/section/draw_text.h"
#include "writers/hwpx_iterator/section/drawing_item.h"
#include "writers/hwpx_iterator/section/drawing_object.h"
#include "writers/hwpx_iterator/section/picture.h"
#include "writers/hwpx_iterator/section/picture_item.h"
#include "writers/hwpx_iterator/section/polygon.h"
#include "writers/hwpx_iterator/section/rect.h"
#include "writers/hwpx_iterator/section/table.h"
#include "writers/hwpx_iterator/section/table_builder.h"
#include "writers/hwpx_iterator/section/table_cell.h"
#include "writers/hwpx_iterator/section/text_assembly.h"

namespace hwpx_iterator {
namespace {

// Limits are tested before the cast because converting NaN or an out-of-range double to int32_t is
// undefined in C++.
int32_t Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Rounds to whole twips first and scales afterwards, so results are multiples of `scale`. With
// scale 5, 10.5 points give trunc(210.5) = 210 twips and 1050.
int32_t Twips(float points, int32_t scale) {
  double twips = std::trunc(static_cast<double>(points) * 20.0 + 0.5);
  if (std::isnan(twips)) return 0;
  // The integer division leaves room for the final multiplication: with scale 5 the limit is
  // 429496729, and times 5 that is 2147483645, still within int32_t.
  double limit = static_cast<double>(std::numeric_limits<int32_t>::max() / scale);
  twips = std::clamp(twips, -limit, limit);
  return static_cast<int32_t>(twips) * scale;
}

uint32_t GroupKindOf(const CIteratorElement* item) {
  auto* group = dynamic_cast<const CIteratorGroup*>(item);
  return group ? group->groupKind : 0;
}

bool IsTextLine(const CIteratorElement* item) {
  return item && item->GetKind() == kPageItemGroup && GroupKindOf(item) == kGroupTextLine;
}

bool HasSize(const CIteratorElement* item) { return item->rect.width != 0 || item->rect.height != 0; }

// IsEmptyItem with a bound on the walk: an item beyond the depth limit, or
// past the visit budget, counts as empty.
bool IsEmptyAt(const CIteratorElement* item, int depth, uint32_t* budget) {
  if (!item) return true;
  if (item->GetKind() != kPageItemGroup) return false;
  // Only groups get this far, so a text or picture counts as content at any depth and with any
  // budget left. The budget is shared through the pointer by the whole walk, which bounds the
  // total work and not just one branch.
  if (depth >= kMaxPageTreeDepth || *budget == 0) return true;
  --*budget;
  auto* group = dynamic_cast<const CIteratorGroup*>(item);
  if (!group) return true;
  if (!IsEmptyAt(group->layer.get(), depth + 1, budget)) return false;
  for (const PageElementRef& child : group->children) {
    if (!IsEmptyAt(child.get(), depth + 1, budget)) return false;
  }
  return true;
}

// A text measures as the sum of its glyph widths, a text line as the sum of its children and any
// other container as its widest child. A block with one line of texts 1000 and 500 and another
// line of 1200 gives max(1500, 1200) = 1500. Items past the depth limit or the budget add 0.
int32_t MeasureAt(const CIteratorElement* item, int depth, uint32_t* budget) {
  if (!item || depth >= kMaxPageTreeDepth || *budget == 0) return 0;
  --*budget;
  if (auto* text = dynamic_cast<const CIteratorText*>(item); text && item->GetKind() == kPageItemText) {
    // The two glyph arrays may differ in length; only indexes present in both are read.
    size_t n = std::min(text->glyphLeft.size(), text->glyphRight.size());
    float sum = 0;
    for (size_t i = 0; i < n; ++i) sum += text->glyphRight[i] - text->glyphLeft[i];
    return ToHwpUnit(sum);
  }
  auto* group = dynamic_cast<const CIteratorGroup*>(item);
  if (!group || !item->IsContainer()) return 0;
  // Summed in 64 bits so that many wide children cannot overflow before Saturate brings the result
  // back to 32 bits.
  int64_t result = 0;
  for (const PageElementRef& child : group->children) {
    int64_t width = MeasureAt(child.get(), depth + 1, budget);
    result = group->groupKind == kGroupTextLine ? result + width : std::max(result, width);
  }
  return Saturate(static_cast<double>(result));
}

// Clamps instead of wrapping, so a width of 40000 becomes 32767 and not a negative number.
int16_t ToInt16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                   std::numeric_limits<int16_t>::max()));
}

// The attribute word becomes 0x1004: count 1 in bits 2-9 plus the same-size bit 0x1000.
HwpxColumnDef OneColumn() {
  HwpxColumnDef record;
  record.SetCount(1);
  record.SetSameSize(true);
  record.columns.push_back({0, 0});
  return record;
}

// Not a pure read: LeftOffset, TopOffset and MakeLineSpacing also store their results in the
// context, so the caller's left, prev and, for a text line, lineSpacing change.
HwpxParaFormat ParaFormat(CHwpxBuildContext& context) {
  HwpxParaFormat format;
  format.hasBox = context.current && context.current->IsContainer();
  format.intent = context.intent;
  format.left = LeftOffset(context);
  format.right = context.right;
  format.prev = TopOffset(context);
  format.next = context.next;
  format.lineSpacing = MakeLineSpacing(context);
  return format;
}

// These makers share one signature so that RegisterHwpxSectionNodes can register them all. Those
// whose class takes no id ignore the argument, and the shape and table makers narrow it to 32
// bits.
std::unique_ptr<CHwpxNode> MakeParagraph(int64_t id) { return std::make_unique<CHwpxParagraph>(id); }
std::unique_ptr<CHwpxNode> MakeSection(int64_t) { return std::make_unique<CHwpxSection>(); }
std::unique_ptr<CHwpxNode> MakeSecPr(int64_t) { return std::make_unique<CHwpxSecPr>(); }
std::unique_ptr<CHwpxNode> MakePagePr(int64_t) { return std::make_unique<CHwpxPagePr>(); }
std::unique_ptr<CHwpxNode> MakePageBorderFill(int64_t) { return std::make_unique<CHwpxPageBorderFill>(); }
std::unique_ptr<CHwpxNode> MakePicture(int64_t id) { return std::make_unique<CHwpxPicture>(static_cast<int32_t>(id)); }
std::unique_ptr<CHwpxNode> MakePolygon(int64_t id) { return std::make_unique<CHwpxPolygon>(static_cast<int32_t>(id)); }
std::unique_ptr<CHwpxNode> MakeCurve(int64_t id) { return std::make_unique<CHwpxCurve>(static_cast<int32_t>(id)); }
std::unique_ptr<CHwpxNode> MakeRect(int64_t id) { return std::make_unique<CHwpxRect>(static_cast<int32_t>(id)); }
std::unique_ptr<CHwpxNode> MakeTable(int64_t id) { return std::make_unique<CHwpxTable>(static_cast<int32_t>(id)); }
std::unique_ptr<CHwpxNode> MakeTableCell(int64_t) { return std::make_unique<CHwpxTableCell>(); }
std::unique_ptr<CHwpxNode> MakeDrawText(int64_t) { return std::make_unique<CHwpxDrawText>(); }

}  // namespace

int32_t ToHwpUnit(float points) { return Twips(points, 5); }
int32_t ToHwpUnitX2(float points) { return Twips(points, 10); }

// Maps the item kind to the category that Dispatch switches on. A text line is handled as text
// although its kind is a group.
int32_t GetItemCategory(const CIteratorElement* item, bool flattening) {
  if (!item) return kItemNothing;
  uint32_t kind = item->GetKind();
  switch (kind) {
    case kPageItemText:
      return kItemText;
    case kPageItemGroup: {
      uint32_t groupKind = GroupKindOf(item);
      if (groupKind == kGroupTextLine) return kItemText;
      if (groupKind == kGroupTextBlock) return flattening ? kItemGroup : kItemTextBlock;
      return kItemGroup;
    }
    case kPageItemPage:
      return kItemPage;
    case kPageItemTableA:
    case kPageItemTableB:
      return kItemTable;
    case kPageItemBookmark:
      return kItemBookmark;
    default:
      break;
  }
  // Only multiples of 0x10 in the range match: 0x30000, 0x30010 and so on up to 0x30050 are
  // pictures, while 0x30005 is nothing. The drawing test below works the same way from 0x70010 to
  // 0x70040.
  if (kind >= 0x30000 && kind <= 0x30050 && (kind & 0xF) == 0) return kItemPicture;
  if (kind >= 0x70010 && kind <= 0x70040 && (kind & 0xF) == 0) return kItemDrawing;
  return kItemNothing;
}

bool IsEmptyItem(const CIteratorElement* item) {
  uint32_t budget = kMaxPageItemsBuilt;
  return IsEmptyAt(item, 0, &budget);
}

HwpxLineSpacing MakeLineSpacing(CHwpxBuildContext& context) {
  if (IsTextLine(context.current.get())) {
    context.lineSpacing.type = 1;
    context.lineSpacing.value = ToHwpUnitX2(context.current->rect.height);
  }
  HwpxLineSpacing result = context.lineSpacing;
  result.unit = L"HWPUNIT";
  return result;
}

// Distance from the previous right edge to the item's left edge, in doubled units. With x at 100
// points and prevRight at 90 it is 20000 - 18000 = 2000; an item that starts further left than
// prevRight gets 0. Without a current container the start is 0.
int32_t LeftOffset(CHwpxBuildContext& context) {
  int64_t start = context.current && context.current->IsContainer() ? ToHwpUnitX2(context.current->rect.x) : 0;
  context.left = Saturate(std::max<double>(0, static_cast<double>(start - ToHwpUnitX2(context.prevRight))));
  return context.left;
}

int32_t TopOffset(CHwpxBuildContext& context) {
  int64_t start = context.current && context.current->IsContainer() ? ToHwpUnitX2(context.current->rect.y) : 0;
  context.prev = Saturate(std::max<double>(0, static_cast<double>(start - ToHwpUnitX2(context.prevBottom))));
  return context.prev;
}

float GetRotationAngle(const PageMatrix& m) {
  // The negated form of this and the following checks also sends NaN entries to the 0 result,
  // since comparisons with NaN are false.
  if (!(std::fabs(m[2]) < 1e-5f && std::fabs(m[5]) < 1e-5f && std::fabs(m[8] - 1) < 1e-5f)) return 0;
  float s0 = std::sqrt(m[0] * m[0] + m[3] * m[3]);
  float s1 = std::sqrt(m[1] * m[1] + m[4] * m[4]);
  if (!(s0 != 0 && s1 != 0)) return 0;
  float c = m[0] / s0;
  float d = m[1] / s1;
  if (!(c >= -1 && c <= 1 && d >= -1 && d <= 1)) return 0;
  // acos covers only 0 to pi, so the sign of the second term picks the half turn: c = 0 gives pi/2
  // with d = 1 and 3 pi/2 with d = -1.
  float angle = std::acos(c);
  return d >= 0 ? angle : 6.2831855f - angle;
}

// Must run before the geometry is compared or used for section properties, because it fills in the
// margins. `context` may be null, in which case only the margins are set.
void ComputePageMargins(PageGeometry* geometry, CHwpxBuildContext* context) {
  const PageBox& g = geometry->pageBox;
  const PageBox& c = geometry->contentBox;
  if (g.width >= 1584) {
    geometry->marginLeft = geometry->marginRight = 0;
  } else {
    float a = std::max(c.x - g.x - 3, 0.0001f);
    float b = std::max(g.width - (c.x + c.width) - 3, 0.0001f);
    // The smaller free side limits both margins. For a 612 point page with content from 72 to 540,
    // a and b are 69 and a fifth of the width is 122.4, so left is 69 and right is 69 - 18 = 51.
    // Content touching an edge gives 0.0001, which ToHwpUnit turns into 0.
    float left = std::min({a, 90.0f, 0.2f * g.width, b});
    geometry->marginLeft = left;
    geometry->marginRight = std::max(left - 18, 0.0001f);
  }
  if (g.height >= 1584) {
    geometry->marginTop = geometry->marginBottom = 0;
  } else {
    float a = std::max(c.y - g.y - 3, 0.0001f);
    float b = std::max(g.height - (c.y + c.height) - 3, 0.0001f);
    float top = std::min({a, 72.0f, 0.1f * g.height, b});
    geometry->marginTop = top;
    geometry->marginBottom = std::max(top - 12, 0.0001f);
  }
  if (context) context->pageRotated = std::fabs(GetRotationAngle(g.transform)) > 1.1920929e-07f;
}

namespace {
// Strictly less than one point apart; NaN is near nothing, so a geometry containing it counts as
// changed.
bool Near(float x, float y) { return std::fabs(x - y) < 1.0f; }
}  // namespace

// Compares the right and bottom edges instead of width and height, so small shifts add up: x and
// width each larger by 0.6 move the right edge by 1.2, and the boxes differ.
bool SamePageBox(const PageBox& a, const PageBox& b) {
  for (size_t i = 0; i < 9; ++i) {
    if (!Near(a.transform[i], b.transform[i])) return false;
  }
  return a.flags == b.flags && Near(a.x, b.x) && Near(a.x + a.width, b.x + b.width) && Near(a.y, b.y) &&
         Near(a.y + a.height, b.y + b.height);
}

bool SamePageGeometry(const PageGeometry& a, const PageGeometry& b) {
  return SamePageBox(a.contentBox, b.contentBox) && SamePageBox(a.pageBox, b.pageBox) && Near(a.extra1, b.extra1) &&
         Near(a.marginLeft, b.marginLeft) && Near(a.marginRight, b.marginRight) && Near(a.marginTop, b.marginTop) &&
         Near(a.marginBottom, b.marginBottom) && Near(a.extra0, b.extra0);
}

int32_t MeasureTextWidth(const CIteratorElement* item) {
  uint32_t budget = kMaxPageItemsBuilt;
  return MeasureAt(item, 0, &budget);
}

void SetColumnsFromChildren(HwpxColumnDef* record, const std::vector<PageElementRef>& children, int32_t totalWidth) {
  // The count field has 8 bits, so children beyond 255 get no column.
  size_t count = std::min<size_t>(children.size(), 255);
  record->SetCount(static_cast<uint32_t>(count));
  std::vector<int16_t> widths;
  bool same = true;
  for (size_t i = 0; i < count; ++i) {
    int16_t width = ToInt16(MeasureTextWidth(children[i].get()));
    // Comparing neighbours is enough, since widths that all equal their predecessor are all equal.
    if (!widths.empty() && width != widths.back()) same = false;
    widths.push_back(width);
  }
  record->SetSameSize(same);
  record->gap = 0;
  double sum = 0;
  for (int16_t w : widths) sum += w;
  record->columns.clear();
  for (int16_t w : widths) {
    // Columns shrink in proportion to fit but are not widened. Widths 15000 and 5000 in a total of
    // 16000 become 12000 and 4000; in a total of 24000 the shares 18000 and 6000 are larger, so
    // the measured widths stay. A zero sum skips the division.
    double share = sum != 0 ? std::trunc(w / sum * totalWidth) : w;
    if (std::isnan(share)) share = w;
    record->columns.push_back({ToInt16(static_cast<int64_t>(std::fabs(std::min<double>(w, share)))), 0});
  }
}

CHwpxSectionBuilder::CHwpxSectionBuilder() : sectionRoot_(CreateHwpxSection()) { RegisterHwpxSectionNodes(); }

CHwpxSectionBuilder::~CHwpxSectionBuilder() { CloseSectionFile(); }

bool CHwpxSectionBuilder::BuildPage(const CIteratorPage& page) {
  head_.EnsureLoaded(this);
  // BuildPageItem writes the computed margins into the page it is given, so it works on a clone
  // and the caller's const page keeps its geometry.
  auto copy = std::static_pointer_cast<CIteratorPage>(page.Clone());
  CHwpxBuildContext context;
  context.Init();
  context.prevGeometry = prevGeometry_;
  context.firstPage = !builtPage_;
  context.pageIndex = pageIndex_;
  CHwpxPageState state;
  HwpxBuilderState builderState;
  BuildItem(copy, builderState, *sectionRoot_, context, state);
  // Replaced after every page, so the next page is compared with its direct predecessor and not
  // with the last page that received section properties.
  prevGeometry_ = state.geometry;
  pageText_ = state.pageText;
  builtPage_ = true;
  return true;
}

// Returns false both for items skipped by the depth or count limit and for items that Dispatch
// reports as not built. The context copy keeps changes made below from reaching siblings or the
// parent.
bool CHwpxSectionBuilder::BuildItem(const PageElementRef& item, HwpxBuilderState& state, CHwpxParaList& list,
                                    const CHwpxBuildContext& context, CHwpxPageState& page) {
  if (!item || context.depth >= kMaxPageTreeDepth || page.itemsBuilt >= kMaxPageItemsBuilt) return false;
  ++page.itemsBuilt;
  CHwpxBuildContext copy = context;
  ++copy.depth;
  copy.current = item;
  copy.zOrderBase = page.zOrderCounter + 1;
  copy.textBoxFlag = page.textBoxEmitted;
  bool built = Dispatch(state, list, copy, page);
  // Reserves z-order numbers for the item's objects. With the counter at 4 the base is 5, and an
  // objectCount of 3 moves the counter to 8, so the next item starts at 9. The value replaces
  // whatever nested items left in the counter.
  if (built) page.zOrderCounter = copy.zOrderBase + static_cast<int32_t>(static_cast<uint32_t>(item->objectCount));
  return built;
}

bool CHwpxSectionBuilder::Dispatch(HwpxBuilderState& state, CHwpxParaList& list, CHwpxBuildContext& context,
                                   CHwpxPageState& page) {
  const PageElementRef& item = context.current;
  switch (GetItemCategory(item.get(), flattening_)) {
    case kItemGroup:
      if (auto* group = dynamic_cast<const CIteratorGroup*>(item.get())) BuildGroup(*group, state, list, context, page);
      return true;
    case kItemPage:
      if (auto pageItem = std::dynamic_pointer_cast<CIteratorPage>(item)) {
        return BuildPageItem(pageItem, state, list, context, page);
      }
      return false;
    case kItemBookmark:
      if (auto* bookmark = dynamic_cast<const CIteratorBookmark*>(item.get())) {
        EnsureParagraphWithRun(state, list, false);
        std::wstring name = bookmark->name;
        // Vertical tabs in the name become spaces before it is used as a bookmark name.
        std::replace(name.begin(), name.end(), L'\x0B', L' ');
        state.paragraph->AddBookmark(name);
        return true;
      }
      return false;
    case kItemPicture: {
      EnsureParagraphWithRun(state, list, false);
      CHwpxParagraph* paragraph = state.paragraph;
      if (std::shared_ptr<CHwpxPicture> picture = AddPictureItem(*this, context)) paragraph->AddPicture(picture);
      return true;
    }
    case kItemDrawing: {
      EnsureParagraphWithRun(state, list, false);
      CHwpxParagraph* paragraph = state.paragraph;
      if (std::shared_ptr<CHwpxDrawingObject> drawing = AddDrawingItem(*this, context, page)) {
        paragraph->AddShapeObject(drawing);
      }
      return true;
    }
    case kItemTable: {
      // Set before BuildTable, which receives this context; since the context is BuildItem's copy,
      // the flag does not reach the table's siblings.
      context.inTable = true;
      EnsureParagraphWithRun(state, list, false);
      CHwpxParagraph* paragraph = state.paragraph;
      if (std::shared_ptr<CHwpxTable> table = BuildTable(*this, context, page)) paragraph->AddTable(table);
      return true;
    }
    case kItemText:
    case kItemTextBlock:
      BuildTextItem(state, list, *this, context, page);
      // Text reports false even when it was written, so BuildItem does not advance the z-order
      // counter for it.
      return false;
    default:
      return false;
  }
}

bool CHwpxSectionBuilder::BuildPageItem(const std::shared_ptr<CIteratorPage>& pageItem, HwpxBuilderState& state,
                                        CHwpxParaList& list, CHwpxBuildContext& context, CHwpxPageState& page) {
  EnsureParagraphWithRun(state, list, true);
  CHwpxParagraph* paragraph = state.paragraph;
  paragraph->SetPageBreak(true);
  ComputePageMargins(&pageItem->geometry, &context);
  const PageGeometry& geometry = pageItem->geometry;
  page.geometry = geometry;
  // The first page has no predecessor to compare with, so it gets section properties whatever its
  // geometry.
  if (context.firstPage || !SamePageGeometry(context.prevGeometry, geometry)) {
    int32_t margins[4] = {ToHwpUnit(geometry.marginLeft), ToHwpUnit(geometry.marginRight),
                          ToHwpUnit(geometry.marginTop), ToHwpUnit(geometry.marginBottom)};
    paragraph->AddSecPr(
        CreatePageSecPr(ToHwpUnit(geometry.pageBox.width), ToHwpUnit(geometry.pageBox.height), margins));
  }
  HwpxColumnDef one = OneColumn();
  one.columns.clear();
  paragraph->AddColumnProperties(one);
  paragraph->AddBookmark(std::to_wstring(context.pageIndex));
  for (const PageElementRef& item : pageItem->pageItems) {
    // Each page item starts from a fresh copy with the top and left margins as previous edges, so
    // its offsets do not depend on the items before it. They still share `state`, and with it the
    // current paragraph.
    CHwpxBuildContext itemContext = context;
    itemContext.prevBottom = geometry.marginTop;
    itemContext.prevRight = itemContext.columnX = geometry.marginLeft;
    BuildItem(item, state, list, itemContext, page);
  }
  BuildGroup(*pageItem, state, list, context, page);
  return true;
}

void CHwpxSectionBuilder::BuildGroup(const CIteratorGroup& group, HwpxBuilderState& state, CHwpxParaList& list,
                                     CHwpxBuildContext& context, CHwpxPageState& page) {
  bool layerBuilt = false;
  if (!IsEmptyItem(group.layer.get())) {
    CHwpxBuildContext layerContext = context;
    layerContext.isLayer = true;
    layerContext.inTextBox = false;
    // A layer gets its own builder state, so its content starts a new paragraph and `state` still
    // points to the main flow's paragraph afterwards. Both go into the same list.
    HwpxBuilderState fresh;
    BuildItem(group.layer, fresh, list, layerContext, page);
    layerBuilt = true;
  }
  uint32_t kind = group.groupKind;
  bool isPage = group.GetKind() == kPageItemPage;
  if ((kind == kGroupStack || kind == kGroupTextBlock) && isPage && layerBuilt) {
    EnsureParagraphWithRun(state, list, false);
    state.paragraph->SetColumnBreak(true);
    state.paragraph->AddColumnProperties(OneColumn());
  }
  if (kind == kGroupColumns && group.children.size() > 1) {
    EnsureParagraphWithRun(state, list, false);
    state.paragraph->SetColumnBreak(true);
    HwpxColumnDef record = OneColumn();
    SetColumnsFromChildren(&record, group.children, ToHwpUnit(group.rect.width));
    // Changed on the context before the loop, so the children inherit it: flow stays allowed only
    // for two columns of equal measured width.
    context.flowAllowed = record.SameSize() && group.children.size() < 3;
    state.paragraph->AddColumnProperties(record);
  }
  for (const PageElementRef& child : group.children) {
    if (IsEmptyItem(child.get())) continue;
    bool sizedGroup = child->IsContainer() && HasSize(child.get());
    if (kind == kGroupColumns && sizedGroup) context.columnX = child->rect.x;
    BuildItem(child, state, list, context, page);
    if (sizedGroup) {
      // Updated after the child is built, because a child's offset is measured from the sibling
      // before it. A child at y 72 with height 100 sets 172, so a next one at y 190 gets an 18
      // point offset, 3600 in doubled units.
      if (kind == kGroupStack || kind == kGroupTextBlock) context.prevBottom = child->rect.y + child->rect.height;
      if (kind == kGroupColumns) context.prevRight = child->rect.x + child->rect.width;
    }
    context.previous = child;
  }
}

// Reuses the current paragraph if it has no format yet (-1) or already has the wanted one; a
// different format or `forceNew` starts another. Returns true only when a paragraph was created.
bool CHwpxSectionBuilder::EnsureParagraph(HwpxBuilderState& state, CHwpxParaList& list, CHwpxBuildContext& context,
                                          bool forceNew) {
  head_.EnsureLoaded(this);
  int64_t id = head_.GetParaPrId(ParaFormat(context));
  if (state.paragraph && !forceNew) {
    int64_t current = state.paragraph->GetParaPrIDRef();
    if (current == -1 || current == id) {
      state.paragraph->SetParaPrIDRef(id);
      return false;
    }
  }
  auto paragraph = std::make_shared<CHwpxParagraph>(0);
  // The state holds a plain pointer that owns nothing, so it is valid only while the list keeps
  // the paragraph. BuildPage uses a new state for each page, which lets WriteSection clear the
  // root between pages.
  state.paragraph = paragraph.get();
  list.AddParagraph(paragraph, this);
  paragraph->SetPageBreak(false);
  paragraph->SetColumnBreak(false);
  paragraph->SetStyleIDRef(head_.GetStyleId());
  paragraph->SetParaPrIDRef(id);
  return true;
}

// Uses an empty context instead of the caller's, so offsets are 0 and objects placed one after
// another ask for the same format and can share a paragraph. A new run is started on every call,
// but the line segment is added only to a new paragraph.
bool CHwpxSectionBuilder::EnsureParagraphWithRun(HwpxBuilderState& state, CHwpxParaList& list, bool forceNew) {
  CHwpxBuildContext context;
  context.Init();
  context.SetLineSpacing({1, 0, L"HWPUNIT"});
  bool made = EnsureParagraph(state, list, context, forceNew);
  state.paragraph->StartRun();
  state.paragraph->SetRunCharPrIDRef(0);
  if (made) {
    HwpxLineSeg seg;
    seg.flags = 0x60000;
    state.paragraph->AddLineSeg(seg);
  }
  return made;
}

bool CHwpxSectionBuilder::WriteManifestItems(TiXmlElement* manifest) { return head_.WriteManifestItems(manifest); }

bool CHwpxSectionBuilder::BuildHeaderXml(TiXmlDocument* document, bool packageMode) {
  if (!document) return false;
  head_.EnsureLoaded(this);
  TiXmlElement* xml = head_.BuildHeadXml(packageMode);
  if (!xml) return false;
  // LinkEndChild passes ownership of the element to the document, so it must not be deleted here.
  document->LinkEndChild(xml);
  return true;
}

// With an empty path the root goes into `document`, otherwise its children are appended to the
// section file. `path` matters only until the file is open; later calls append to that same file.
bool CHwpxSectionBuilder::WriteSection(TiXmlDocument* document, const std::string& path) {
  TiXmlNode* root = sectionRoot_->ToXml();
  if (!root) return false;
  TiXmlDocument local;
  local.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
  TiXmlDocument* target = document ? document : &local;
  if (path.empty()) {
    if (!document) {
      // Nothing has taken ownership of the tree at this point, so it is freed before leaving.
      delete root;
      return false;
    }
    document->LinkEndChild(root);
    sectionRoot_->ClearChildren();
    return true;
  }
  bool ok = true;
  if (!sectionFileOpen_) {
    if (sectionFileFailed_) {
      ok = false;
    } else {
      auto fresh = CreateHwpxSection();
      // TinyXML prints an element without children as a self-closed tag; the one-space text gives
      // this skeleton root separate start and end tags.
      fresh->SetText(L" ");
      target->LinkEndChild(fresh->ToXml());
      if (sectionFile_.Open(*target, path)) {
        sectionFileOpen_ = true;
      } else {
        // Remembered for the builder's lifetime: after one failed open, later calls return false
        // without trying again.
        sectionFileFailed_ = true;
        ok = false;
      }
    }
  }
  if (ok) ok = sectionFile_.AppendChildren(root);
  delete root;
  // The model is emptied whether or not the append worked, so pages already handled are not
  // written again by the next call.
  sectionRoot_->ClearChildren();
  return ok;
}

bool CHwpxSectionBuilder::WritePreviewText(const std::string& folder) {
  std::string dir = folder + "/Preview/";
  struct stat info {};
  // mkdir creates only the last level, so `folder` itself must exist. If the directory cannot be
  // made, the result is true and no text is written.
  if (stat(dir.c_str(), &info) != 0 && mkdir(dir.c_str(), 0777) != 0) return true;
  return WriteWideTextFile(dir + "PrvText.txt", pageText_);
}

bool CHwpxSectionBuilder::CloseSectionFile() { return sectionFile_.Close(); }

// Called by every builder's constructor; call_once makes the registration happen once per process,
// also when builders are created on several threads.
void RegisterHwpxSectionNodes() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterHwpxNodeMaker(kTagParagraph, MakeParagraph);
    RegisterHwpxNodeMaker(kTagSection, MakeSection);
    RegisterHwpxNodeMaker(kTagSecPr, MakeSecPr);
    RegisterHwpxNodeMaker(kTagPagePr, MakePagePr);
    RegisterHwpxNodeMaker(kTagPageBorderFill, MakePageBorderFill);
    RegisterHwpxNodeMaker(kTagPicture, MakePicture);
    RegisterHwpxNodeMaker(kTagPolygon, MakePolygon);
    RegisterHwpxNodeMaker(kTagCurve, MakeCurve);
    RegisterHwpxNodeMaker(kTagRect, MakeRect);
    RegisterHwpxNodeMaker(kTagTable, MakeTable);
    RegisterHwpxNodeMaker(kTagTableCell, MakeTableCell);
    RegisterHwpxNodeMaker(kTagDrawText, MakeDrawText);
  });
}

}  // namespace hwpx_iterator
