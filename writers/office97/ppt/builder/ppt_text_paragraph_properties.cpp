/*
 * Writes paragraph formatting into one paragraph run of the shared StyleTextPropAtom: a formatting
 * setter stores its field and switches on the mask bit that marks it as present. The run is looked
 * up by index on each call, and an index past the list throws. Tabs are kept twice, as sorted
 * stops in the run and as a list in text order for the box. The order of calls matters for
 * indents, since the first line's indent builds on the left margin.
 */
#include "writers/office97/ppt/builder/ppt_text_paragraph_properties.h"

#include <algorithm>

namespace ppt97 {

PPTTextParagraphProperties::PPTTextParagraphProperties(std::shared_ptr<StyleTextPropAtom> atom, size_t index)
    : atom_(std::move(atom)), index_(index) {}

TextPFRun& PPTTextParagraphProperties::GetTextRun() { return atom_->rgTextPFRun.at(index_); }

void PPTTextParagraphProperties::SetAlignment(int32_t alignment) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x800;
  pf.textAlignment = static_cast<uint16_t>(alignment);
}

bool PPTTextParagraphProperties::IsJustified() {
  const auto& pf = GetTextRun().pf;
  return (pf.masks & 0x800) != 0 && pf.textAlignment == 3;
}

void PPTTextParagraphProperties::SetDefaultTabSize(int32_t size) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x8000;
  pf.defaultTabSize = static_cast<uint16_t>(size);
}

void PPTTextParagraphProperties::SetFontAlign(int32_t align) {
  static constexpr uint16_t kCodes[] = {3, 0, 2, 1};
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x10000;
  pf.fontAlign = (align >= 1 && align <= 4) ? kCodes[align - 1] : 0;
}

void PPTTextParagraphProperties::SetFrameLineSpacing(int32_t spacing) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x1000;
  // A negative value means an absolute distance, a positive one a percentage: 96 units (12 points)
  // are stored as 0xFFA0, which is -96 in 16 bits.
  pf.lineSpacing = static_cast<uint16_t>(0u - static_cast<uint32_t>(spacing));
}

void PPTTextParagraphProperties::SetFrameSpaceBefore(int32_t space) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x2000;
  pf.spaceBefore = static_cast<uint16_t>(0u - static_cast<uint32_t>(space));
}

void PPTTextParagraphProperties::SetSpaceAfter(int32_t space) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x4000;
  pf.spaceAfter = static_cast<uint16_t>(0u - static_cast<uint32_t>(space));
}

void PPTTextParagraphProperties::SetFrameLeftIndent(int32_t indent) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x100;
  pf.leftMargin = static_cast<uint16_t>(indent);
  // A positive margin takes the first line along, replacing an indent set earlier;
  // SetFirstLineIndent therefore has to come after the margin.
  if (indent > 0) {
    pf.masks |= 0x400;
    pf.indent = static_cast<uint16_t>(indent);
  }
}

void PPTTextParagraphProperties::SetRightToLeft(int32_t rightToLeft) {
  auto& pf = GetTextRun().pf;
  pf.masks |= 0x200000;
  pf.textDirection = static_cast<uint16_t>(rightToLeft);
}

void PPTTextParagraphProperties::SetFirstLineIndent(int32_t indent) {
  auto& pf = GetTextRun().pf;
  const bool hasMargin = (pf.masks & 0x100) != 0;
  pf.masks |= 0x400;
  // The stored indent is not relative to the margin, so the margin is added: margin 80 and value
  // -16 give 64, a first line hanging 16 units to the left.
  pf.indent = static_cast<uint16_t>(static_cast<uint32_t>(indent) + (hasMargin ? pf.leftMargin : 0u));
}

void PPTTextParagraphProperties::AddTab(int32_t from, int32_t to, int32_t spaces) {
  // Every tab is kept, in text order, so that the box can turn each into
  // its spaces; one that has no stop here is marked with an impossible one.
  auto& tabs = GetTextRun().pf.tabStops;
  auto& stops = tabs.rgTabStop;
  bool stopped = to >= 0 && to <= 32767;
  if (stopped) {
    const auto at =
        std::lower_bound(stops.begin(), stops.end(), to, [](const TabStop& stop, int32_t p) { return stop.position < p; });
    // A stop already at this position is shared, so a tab can still be served when the list is
    // full; only a new position needs room.
    if (at == stops.end() || at->position != to) {
      if (stops.size() < kMaxTabStops) {
        stops.insert(at, TabStop{static_cast<uint16_t>(to), 0});
        tabs.count = static_cast<uint16_t>(stops.size());
        GetTextRun().pf.masks |= 0x100000;
      } else {
        stopped = false;
      }
    }
  }
  // The list keeps -1 for a tab without a stop. The spaces are held to 1..1024, so a tab turned
  // into spaces leaves at least one: 0 becomes 1.
  tabs_.push_back({from, stopped ? to : -1, std::clamp(spaces, 1, 1024)});
}

void PPTTextParagraphProperties::ClearTabs() {
  tabs_.clear();
  auto& pf = GetTextRun().pf;
  // The mask bit goes together with the stops, or the run would announce tab stops it no longer
  // holds.
  pf.masks &= ~0x100000u;
  pf.tabStops = TabStops{};
}

void PPTTextParagraphProperties::SetCharCount(uint32_t count) { GetTextRun().count = count; }

}  // namespace ppt97
