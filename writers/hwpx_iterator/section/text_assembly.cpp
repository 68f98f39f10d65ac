#include "writers/hwpx_iterator/section/text_assembly.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/iterator/page/page_limits.h"
#include "writers/hwpx_iterator/section/draw_text.h"
#include "writers/hwpx_iterator/section/rect.h"
#include "writers/hwpx_iterator/section/shape_placement.h"

namespace hwpx_iterator {
namespace {

const CIteratorText* AsText(const CIteratorElement* item) {
  if (!item || item->GetKind() != kPageItemText) return nullptr;
  return static_cast<const CIteratorText*>(item);
}

const CIteratorGroup* AsGroup(const CIteratorElement* item) {
  if (!item || item->GetKind() != kPageItemGroup) return nullptr;
  return static_cast<const CIteratorGroup*>(item);
}

int32_t ClampInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t SpaceWidthOf(const CIteratorText& text) {
  float size = text.style ? text.style->size : 12.0f;
  double width = std::trunc(static_cast<double>(size) * 20.0 + 0.5);
  if (!(width > 0)) return 0;
  return static_cast<int32_t>(std::min(width, 1e9));
}

HwpxRunFormat RunFormatOf(const CIteratorText& text) {
  HwpxRunFormat format;
  if (text.style) {
    format.font = text.style->fontName;
    format.size = text.style->size;
    format.textColor = text.style->textColor;
    format.styleBits = text.style->styleBits;
  }
  if (text.highlight) {
    format.hasHighlight = true;
    format.highlight = text.highlight->value;
  }
  return format;
}

// "&#" in the page text gets a space between its two characters.
void AppendPageText(std::wstring* pageText, const std::wstring& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    pageText->push_back(text[i]);
    if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] == L'#') pageText->push_back(L' ');
  }
}

struct TextClosure {
  HwpxBuilderState& state;
  CHwpxParaList& list;
  CHwpxSectionBuilder& builder;
  CHwpxPageState& page;
  HwpxLineSegRecord& record;
};

void BuildTextContent(CHwpxBuildContext& context, TextClosure& closure, int depth);

void BuildTextRun(CHwpxBuildContext& context, TextClosure& closure, const CIteratorText& text) {
  CHwpxSectionBuilder& builder = closure.builder;
  // A text outside a text line opens its own paragraph when none is current.
  if (!closure.state.paragraph) builder.EnsureParagraph(closure.state, closure.list, context, true);
  CHwpxParagraph& paragraph = *closure.state.paragraph;
  int32_t spaceWidth = 0;
  int32_t gaps = InsertGapSpaces(paragraph, builder, context, closure.page, &spaceWidth);
  closure.record.spaceWidth = spaceWidth;
  closure.record.accumulatedWidth += static_cast<int64_t>(spaceWidth) * gaps;
  paragraph.StartRun();
  paragraph.SetRunCharPrIDRef(builder.Head().GetCharPrId(RunFormatOf(text)));
  AppendPageText(&closure.page.pageText, text.text);
  HwpxTextStyle style;
  if (text.attachment) {
    style.link = HwpxLinkInfo(text.attachment->address, text.attachment->value);
    style.flags = 2;
  }
  paragraph.AddStyledText(text.text, style, &builder.FieldCounters());
  builder.TextPosition() += static_cast<uint32_t>(gaps) + static_cast<uint32_t>(text.text.size());
}

void BuildTextLine(CHwpxBuildContext& context, TextClosure& closure, const CIteratorGroup& line, int depth) {
  CHwpxSectionBuilder& builder = closure.builder;
  builder.EnsureParagraph(closure.state, closure.list, context, true);
  builder.TextPosition() = 0;
  HwpxLineSegRecord& record = closure.record;
  record = HwpxLineSegRecord{};
  MakeLineSeg(&line, &record);
  record.seg.textpos = builder.TextPosition();
  record.seg.flags |= 0x60000;
  record.accumulatedWidth = record.seg.horzsize;
  CHwpxBuildContext childContext = context;
  for (const PageElementRef& child : line.children) {
    if (!child) continue;
    childContext.current = child;
    BuildTextContent(childContext, closure, depth + 1);
    childContext.previous = child;
  }
  record.seg.horzsize = ClampInt32(record.accumulatedWidth);
  if (closure.state.paragraph) closure.state.paragraph->AddLineSeg(record.seg);
  closure.page.pageText.push_back(L'\n');
  int64_t needed = 20 * static_cast<int64_t>(record.spaceWidth) + record.accumulatedWidth;
  closure.page.widestTextBox = std::max(closure.page.widestTextBox, ClampInt32(needed));
}

void BuildTextContent(CHwpxBuildContext& context, TextClosure& closure, int depth) {
  if (depth >= kMaxPageTreeDepth) return;
  const CIteratorElement* item = context.current.get();
  if (const CIteratorText* text = AsText(item)) {
    BuildTextRun(context, closure, *text);
  } else if (const CIteratorGroup* group = AsGroup(item); group && group->groupKind == kGroupTextLine) {
    BuildTextLine(context, closure, *group, depth);
  }
}

int32_t RotationAt(const CIteratorElement* item, int depth) {
  if (!item || depth >= kMaxPageTreeDepth) return 0;
  if (AsText(item)) {
    return RotationDegrees(item->transform);
  }
  const CIteratorGroup* group = AsGroup(item);
  if (!group || (group->groupKind != kGroupTextLine && group->groupKind != kGroupTextBlock)) return 0;
  if (group->children.empty()) return 0;
  return RotationAt(group->children.back().get(), depth + 1);
}

int64_t CharPrAt(CHwpxSectionBuilder& builder, const CIteratorElement* item, int depth) {
  if (!item || depth >= kMaxPageTreeDepth) return 0;
  if (const CIteratorText* text = AsText(item)) return builder.Head().GetCharPrId(RunFormatOf(*text));
  const CIteratorGroup* group = AsGroup(item);
  if (group && group->groupKind == kGroupTextLine && !group->children.empty()) {
    return CharPrAt(builder, group->children.back().get(), depth + 1);
  }
  return 0;
}

}  // namespace

void MakeLineSeg(const CIteratorElement* element, HwpxLineSegRecord* record) {
  *record = HwpxLineSegRecord{};
  if (!element) return;
  const PageRect& r = element->rect;
  record->seg.vertpos = ToHwpUnit(r.y);
  record->seg.vertsize = record->seg.textheight = record->seg.baseline = ToHwpUnit(r.height);
  record->seg.horzpos = ToHwpUnit(r.x);
  record->seg.horzsize = ToHwpUnit(r.width);
  record->attachment = element->attachment;
  record->rect = r;
  record->objectCount = element->objectCount;
  record->transform = element->transform;
  if (const CIteratorText* text = AsText(element)) record->text = text->text;
}

int32_t GetItemRotationAngle(const CIteratorElement* item) { return RotationAt(item, 0); }

void SetContextRotation(CHwpxBuildContext& context) { context.rotation = GetItemRotationAngle(context.current.get()); }

void BoxToHwpUnit(const PageRect& box, int32_t out[4]) {
  out[0] = ToHwpUnit(box.x);
  out[1] = ToHwpUnit(box.y);
  out[2] = ToHwpUnit(box.x + box.width);
  out[3] = ToHwpUnit(box.y + box.height);
}

bool UseTextBox(const CHwpxBuildContext& context) {
  if (context.inTable || context.inTextBox) return false;
  if (context.isLayer || context.pageRotated || context.rotation != 0) return true;
  if (context.textBoxFlag) return true;
  return !context.flowAllowed;
}

bool BuildTextItem(HwpxBuilderState& state, CHwpxParaList& list, CHwpxSectionBuilder& builder,
                   CHwpxBuildContext& context, CHwpxPageState& page) {
  SetContextRotation(context);
  const CIteratorElement* item = context.current.get();
  const CIteratorGroup* group = AsGroup(item);
  if (group && group->groupKind == kGroupTextBlock) {
    // The block is taken apart: it now counts as a plain group, so its lines
    // come one by one as text items.
    bool wasFlattening = builder.Flattening();
    builder.SetFlattening(true);
    if (!UseTextBox(context)) {
      builder.Dispatch(state, list, context, page);
    } else {
      BuildTextBox(state, list, builder, context, page);
    }
    builder.SetFlattening(wasFlattening);
    return true;
  }
  if (UseTextBox(context)) {
    BuildTextBox(state, list, builder, context, page);
  } else {
    BuildFlowText(state, list, builder, context, page);
  }
  return true;
}

void BuildFlowText(HwpxBuilderState& state, CHwpxParaList& list, CHwpxSectionBuilder& builder,
                   CHwpxBuildContext& context, CHwpxPageState& page) {
  const CIteratorGroup* group = AsGroup(context.current.get());
  if (group && !IsEmptyItem(group->layer.get())) {
    CHwpxBuildContext layerContext = context;
    layerContext.isLayer = true;
    HwpxBuilderState fresh;
    builder.BuildItem(group->layer, fresh, list, layerContext, page);
  }
  HwpxLineSegRecord record;
  TextClosure closure{state, list, builder, page, record};
  BuildTextContent(context, closure, context.depth);
}

bool BuildTextBox(HwpxBuilderState& state, CHwpxParaList& list, CHwpxSectionBuilder& builder,
                  CHwpxBuildContext& context, CHwpxPageState& page) {
  const PageElementRef item = context.current;
  if (!item) return false;
  CHwpxBuildContext anchorContext;
  anchorContext.Init();
  builder.EnsureParagraph(state, list, anchorContext, true);
  CHwpxParagraph* anchor = state.paragraph;
  anchor->StartRun();
  anchor->SetRunCharPrIDRef(0);
  anchor->AddText(L"");

  std::shared_ptr<CHwpxRect> rect = CreateRect(0);
  rect->SetTextWrap(2);
  std::shared_ptr<CHwpxDrawText> drawText = CreateDrawText();

  page.widestTextBox = 0;
  CHwpxBuildContext boxContext = context;
  boxContext.inTextBox = true;
  boxContext.prevBottom = item->rect.y;
  boxContext.prevRight = boxContext.columnX = item->rect.x;
  HwpxBuilderState fresh;
  builder.BuildItem(item, fresh, *drawText, boxContext, page);
  rect->SetDrawText(drawText);

  int32_t w = std::max(ToHwpUnit(item->rect.width), page.widestTextBox);
  int32_t h = ToHwpUnit(item->rect.height);
  rect->SetRectBox(0, 0, w, h);
  page.widestTextBox = 0;
  SetShapePlacement(*rect, item->rect, context.rotation, w);
  rect->SetZOrder(10000);

  anchor->AddShapeObject(rect);
  HwpxLineSegRecord record;
  MakeLineSeg(item.get(), &record);
  record.seg.textpos = 0;
  record.seg.flags |= 0x60000;
  anchor->AddLineSeg(record.seg);
  page.textBoxEmitted = true;
  return true;
}

int32_t InsertGapSpaces(CHwpxParagraph& paragraph, CHwpxSectionBuilder& builder, const CHwpxBuildContext& context,
                        CHwpxPageState& page, int32_t* spaceWidth) {
  const CIteratorText* current = AsText(context.current.get());
  if (!current) return 0;
  int32_t width = SpaceWidthOf(*current);
  if (spaceWidth) *spaceWidth = width;
  const CIteratorText* previous = AsText(context.previous.get());
  if (!previous || width <= 0) return 0;
  int32_t gap = ToHwpUnit(current->rect.x - (previous->rect.x + previous->rect.width));
  if (gap / width <= 0) return 0;
  page.pageText.push_back(L' ');
  paragraph.StartRun();
  paragraph.SetRunCharPrIDRef(GetRunCharPrId(builder, previous));
  paragraph.AddText(L" ");
  return 1;
}

int64_t GetRunCharPrId(CHwpxSectionBuilder& builder, const CIteratorElement* item) {
  return CharPrAt(builder, item, 0);
}

void SetShapePlacement(CHwpxShapeObject& shape, const PageRect& rect, int32_t rotation, int32_t minWidth) {
  int32_t w = std::max(minWidth, ToHwpUnit(rect.width));
  int32_t h = ToHwpUnit(rect.height);
  int32_t x = ToHwpUnit(rect.x);
  int32_t y = ToHwpUnit(rect.y);
  HwpxPosInfo pos;
  pos.vertOffset = y;
  pos.horzOffset = x;
  shape.SetPos(pos);
  shape.SetOffset(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  shape.SetRotationInfo(rotation, w / 2, h / 2, false, true);
  shape.SetOrgSz(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  shape.SetCurSz(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  HwpxSzInfo sz;
  sz.width = static_cast<uint32_t>(w);
  sz.height = static_cast<uint32_t>(h);
  shape.SetSz(sz);
  shape.SetNumberingType(1);
}

}  // namespace hwpx_iterator
