#include "writers/office97/ppt/builder/ppt_text_box.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "writers/office97/ppt/builder/ppt_text_paragraph.h"
#include "writers/office97/ppt/builder/ppt_text_paragraph_properties.h"
#include "writers/office97/ppt/builder/ppt_text_run.h"
#include "writers/office97/ppt/builder/ppt_text_run_props.h"

namespace ppt97 {

namespace {

constexpr uint16_t kShapeTypeRectangle = 1;
constexpr uint16_t kShapeTypeTextBox = 202;
constexpr int32_t kMinLineWidth = 1270;
constexpr int32_t kMaxLineWidth = 30480;
// wrapText and its values msowrapSquare and msowrapNone.
constexpr uint16_t kWrapText = 0x0085;
constexpr uint32_t kWrapSquare = 0;
constexpr uint32_t kWrapNone = 2;
// dxTextLeft and dxTextRight.
constexpr uint16_t kTextLeft = 0x0081;
constexpr uint16_t kTextRight = 0x0083;
// The paragraph exception's spaceBefore bit.
constexpr uint32_t kSpaceBeforeMask = 0x2000;
// The text booleans and their fFitShapeToText bit with its use bit.
constexpr uint16_t kTextBooleans = 0x00BF;
constexpr uint32_t kFitShapeToText = 0x2;
constexpr uint32_t kUseFitShapeToText = 0x20000;
// Master units a top-level box's anchor reaches past its right edge, room
// for a reader's wider glyphs.
constexpr uint32_t kAnchorAllowance = 16;
// The text ruler's tabs bit.
constexpr uint32_t kRulerTabs = 0x4;

}  // namespace

int32_t PointsToEmu(float points) {
  float emu = points * 12700.0f;
  emu = emu > 0.0f ? emu + 0.5f : emu - 0.5f;
  if (!std::isfinite(emu)) return 0;
  if (emu >= 2147483647.0f) return INT32_MAX;
  if (emu <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(emu);
}

CPptTextBox::CPptTextBox(std::shared_ptr<officeart::CSpContainerData> shape,
                         std::shared_ptr<DocumentContainer> fontContext, bool member)
    : shape_(shape ? std::move(shape) : std::make_shared<officeart::CSpContainerData>()),
      fontContext_(std::move(fontContext)),
      member_(member) {
  auto& fsp = shape_->shapeProp;
  SetRecordInstance(fsp.header, member_ ? kShapeTypeRectangle : kShapeTypeTextBox);
  fsp.flags = (fsp.flags & ~officeart::kFspGroup) | officeart::kFspHaveAnchor | officeart::kFspHaveSpt;
  InitClientTextboxHeader(shape_->clientTextbox.rh);
  textHeader_ = std::make_shared<TextHeaderAtom>();
  InitTextHeaderAtom(*textHeader_);
  shape_->clientTextbox.records.push_back(MakeTextRecord(textHeader_));
  EnsureFoptProperty(Properties(), kWrapText)->SetValue(kWrapSquare);
  // The page's lines start at the box's left and top edges and fill its
  // width: a top-level box has no left, right and top insets (OfficeArt's
  // defaults are a tenth of an inch at the sides and a twentieth at the top,
  // which would set every line of the slide that far below its page line).
  if (!member_) {
    SetInset(kTextLeft, 0.0f);
    SetTopInset(0.0f);
    SetInset(kTextRight, 0.0f);
  } else {
    KeepBox();
  }
  zOrder_ = fsp.spid;
}

void CPptTextBox::KeepBox() {
  // The template's other text booleans stay (a property made anew starts
  // at 0).
  auto& list = Properties();
  const uint32_t value = FindFoptValue(list, kTextBooleans).value_or(0);
  EnsureFoptProperty(list, kTextBooleans)->SetValue((value & ~kFitShapeToText) | kUseFitShapeToText);
}

CPptTextBox::~CPptTextBox() {
  try {
    FinishRecords();
  } catch (...) {
  }
}

void CPptTextBox::FinishRecords() {
  // Every line of a top-level box but its paragraphs' last ends in a line
  // break, so the box has the page's lines as they are: it does not wrap
  // unless told to, since its runs carry no spacing and the substitute
  // font's wider words would otherwise break each long line in two.
  if (!member_ && !vertical_ && !wrapChosen_) SetSingleLine(1);
  MoveFirstSpaceToInset();
  SettleTabs();
  if (rebuild_) {
    rebuild_ = false;
    for (const auto& paragraph : paragraphs_) paragraph->FinishText(styleTextProp_);
    RebuildText();
  }
  // After the rebuild: the paragraphs' texts are read as they are.
  EndJustifiedLines();
}

void CPptTextBox::SettleTabs() {
  std::vector<int32_t> stops;
  for (const auto& paragraph : paragraphs_) {
    if (const auto& properties = paragraph->GetProperties()) {
      for (const auto& tab : properties->GetTabs()) {
        if (tab.to >= 0) stops.push_back(tab.to);
      }
    }
  }
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  // Every tab must reach its own stop among the box's: none stands between
  // its word's end and it.
  bool fits = stops.size() <= PPTTextParagraphProperties::kMaxTabStops;
  for (const auto& paragraph : paragraphs_) {
    const auto& properties = paragraph->GetProperties();
    if (!fits || !properties) continue;
    for (const auto& tab : properties->GetTabs()) {
      const auto next = std::upper_bound(stops.begin(), stops.end(), tab.from);
      if (tab.to < 0 || next == stops.end() || *next != tab.to) fits = false;
    }
  }
  if (!fits) {
    // Each tab becomes the spaces that come nearest to its gap, in the
    // order the paragraph's text holds them.
    for (const auto& paragraph : paragraphs_) {
      const auto& properties = paragraph->GetProperties();
      if (!properties || properties->GetTabs().empty()) continue;
      const std::vector<PPTTextParagraphProperties::Tab> tabs = properties->GetTabs();
      properties->ClearTabs();
      size_t next = 0;
      for (const auto& run : paragraph->GetRuns()) {
        const std::wstring& text = run->GetText();
        if (text.find(L'\t') == std::wstring::npos) continue;
        std::wstring spaced;
        for (const wchar_t c : text) {
          if (c == L'\t') {
            spaced.append(static_cast<size_t>(next < tabs.size() ? tabs[next].spaces : 1), L' ');
            ++next;
          } else {
            spaced += c;
          }
        }
        run->SetText(spaced, 1);
        rebuild_ = true;
      }
    }
    stops.clear();
  }
  auto& records = shape_->clientTextbox.records;
  if (stops.empty()) {
    if (ruler_) {
      const OfficeArtRecordHeader* header = &ruler_->rh;
      records.erase(std::remove_if(records.begin(), records.end(),
                                   [header](const TextRecordHolder& r) { return r.get() == header; }),
                    records.end());
      ruler_.reset();
    }
    return;
  }
  if (!ruler_) {
    ruler_ = std::make_shared<TextRulerAtom>();
    SetTextRulerAtomType(*ruler_);
    records.push_back(MakeTextRecord(ruler_));
  }
  ruler_->textRuler = TextRuler{};
  ruler_->textRuler.rulerMask = kRulerTabs;
  ruler_->textRuler.tabs.count = static_cast<uint16_t>(stops.size());
  for (const int32_t at : stops) ruler_->textRuler.tabs.rgTabStop.push_back(TabStop{static_cast<uint16_t>(at), 0});
}

void CPptTextBox::MoveFirstSpaceToInset() {
  if (!firstSpaceAsInset_ || !styleTextProp_ || styleTextProp_->rgTextPFRun.empty()) return;
  auto& pf = styleTextProp_->rgTextPFRun.front().pf;
  if (!(pf.masks & kSpaceBeforeMask)) return;
  // Negative values are master units (8 per point); positive ones are
  // percentages of the line, which stay with the paragraph.
  const int16_t space = static_cast<int16_t>(pf.spaceBefore);
  if (space >= 0) return;
  pf.masks &= ~kSpaceBeforeMask;
  pf.spaceBefore = 0;
  SetTopInset(static_cast<float>(-space) / 8.0f);
}

void CPptTextBox::EndJustifiedLines() {
  if (member_) return;
  // A box that does not wrap has no use for that room: a wider line runs
  // on past the inset instead of breaking.
  const bool wraps = FindFoptValue(Properties(), kWrapText).value_or(kWrapSquare) != kWrapNone;
  bool justified = false;
  int32_t indent = INT32_MAX;
  for (const auto& paragraph : paragraphs_) {
    const auto& properties = paragraph->GetProperties();
    if (!properties) continue;
    if (!properties->IsJustified()) {
      // A paragraph of several lines set otherwise keeps the anchor's
      // room for a reader's wider glyphs.
      if (wraps && paragraph->GetText().find(L'\v') != std::wstring::npos) return;
      continue;
    }
    justified = true;
    indent = std::min(indent, std::max(properties->GetRightIndent(), 0));
  }
  if (!justified) return;
  SetInset(kTextRight, static_cast<float>(static_cast<int64_t>(kAnchorAllowance) + indent) / 8.0f);
}

const std::shared_ptr<TextCharsAtom>& CPptTextBox::GetTextChars() {
  FinishRecords();
  return textChars_;
}

const std::shared_ptr<StyleTextPropAtom>& CPptTextBox::GetStyleTextPropAtom() {
  FinishRecords();
  return styleTextProp_;
}

void CPptTextBox::SetBounds(const LayoutRect& bounds) {
  if (member_) {
    officeart::InitChildAnchor(shape_->childAnchor);
    officeart::SetChildAnchorRect(shape_->childAnchor, bounds.x1, bounds.y1, bounds.x2, bounds.y2);
    return;
  }
  InitClientAnchorHeader(shape_->clientAnchor);
  SetClientAnchorSmall(shape_->clientAnchor, bounds.y1, bounds.x1,
                       static_cast<int32_t>(static_cast<uint32_t>(bounds.x2) + kAnchorAllowance), bounds.y2);
}

void CPptTextBox::SetSingleLine(uint8_t single) {
  wrapChosen_ = true;
  EnsureFoptProperty(Properties(), kWrapText)->SetValue(single != 0 && !vertical_ ? kWrapNone : kWrapSquare);
  if (single != 0 && !vertical_) KeepBox();
}

LayoutRect CPptTextBox::GetBounds() {
  LayoutRect rect{};
  SmallRectStruct small{};
  if (GetClientAnchorSmall(shape_->clientAnchor, small)) {
    rect.x1 = small.left;
    rect.y1 = small.top;
    rect.x2 = small.right;
    rect.y2 = small.bottom;
  }
  return rect;
}

std::shared_ptr<IWriterParagraph> CPptTextBox::NewParagraph() {
  try {
    auto self = shared_from_this();
    auto atom = GetStyleTextProp();
    atom->rgTextPFRun.emplace_back();
    auto paragraph = std::make_shared<PPTTextParagraph>(self, fontContext_, atom->rgTextPFRun.size() - 1);
    paragraphs_.push_back(paragraph);
    atom->rgTextPFRun.back().count = 2;
    MarkForRebuild();
    return paragraph;
  } catch (...) {
    return nullptr;
  }
}

void CPptTextBox::SetRotation(int32_t degrees) {
  rotation_ = static_cast<uint32_t>(degrees);
  EnsureFoptProperty(Properties(), 0x0004)->SetValue((rotation_ & 0xFFFFu) << 16);
}

void CPptTextBox::SetVertical(uint8_t vertical) {
  if (!vertical) return;
  vertical_ = true;
  EnsureFoptProperty(Properties(), 0x0088)->SetValue(1);
  // Impress prints nothing of a vertical box that does not wrap.
  EnsureFoptProperty(Properties(), kWrapText)->SetValue(kWrapSquare);
}

void CPptTextBox::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  KeepBox();
  EnsureFoptProperty(Properties(), 0x0181)->SetColor(red, green, blue);
  auto booleans = EnsureFoptProperty(Properties(), 0x01BF);
  booleans->SetValue(booleans->GetValue() | 0x800u);
}

void CPptTextBox::SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) {
  EnsureFoptProperty(Properties(), 0x01C0)->SetColor(red, green, blue);
}

void CPptTextBox::SetRuleWidth(float points) {
  KeepBox();
  int32_t emu = PointsToEmu(points);
  if (emu < 1) emu = kMinLineWidth;
  if (emu > kMaxLineWidth) emu = kMaxLineWidth;
  EnsureFoptProperty(Properties(), 0x01CB)->SetValue(static_cast<uint32_t>(emu));
  auto booleans = EnsureFoptProperty(Properties(), 0x01FF);
  booleans->SetValue(booleans->GetValue() | 0x10001000u);
}

void CPptTextBox::SetTopInset(float points) { SetInset(0x0082, points); }

void CPptTextBox::SetInset(uint16_t id, float points) {
  EnsureFoptProperty(Properties(), id)->SetValue(static_cast<uint32_t>(PointsToEmu(points)));
}

void CPptTextBox::SetEmptyText() {
  if (styleTextProp_) return;
  styleTextProp_ = std::make_shared<StyleTextPropAtom>();
  InitStyleTextPropAtom(*styleTextProp_);
  TextPFRun paragraph;
  paragraph.count = 1;
  styleTextProp_->rgTextPFRun.push_back(paragraph);
  TextCFRun run;
  run.count = 1;
  run.cf.masks = 0x20000;
  run.cf.fontSize = 8;
  styleTextProp_->rgTextCFRun.push_back(run);
  shape_->clientTextbox.records.push_back(MakeTextRecord(styleTextProp_));
}

std::shared_ptr<StyleTextPropAtom> CPptTextBox::GetStyleTextProp() {
  if (!textChars_) {
    textChars_ = std::make_shared<TextCharsAtom>();
    InitTextCharsAtom(*textChars_);
    shape_->clientTextbox.records.push_back(MakeTextRecord(textChars_));
  }
  if (!styleTextProp_) {
    styleTextProp_ = std::make_shared<StyleTextPropAtom>();
    InitStyleTextPropAtom(*styleTextProp_);
    shape_->clientTextbox.records.push_back(MakeTextRecord(styleTextProp_));
  }
  return styleTextProp_;
}

void CPptTextBox::RebuildText() {
  if (!textChars_) {
    textChars_ = std::make_shared<TextCharsAtom>();
    InitTextCharsAtom(*textChars_);
    shape_->clientTextbox.records.push_back(MakeTextRecord(textChars_));
  }
  std::wstring& text = textChars_->textChars;
  text.clear();
  if (paragraphs_.empty()) return;
  for (const auto& paragraph : paragraphs_) {
    const size_t start = text.size();
    text += paragraph->GetText();
    // Impress prints nothing of a vertical box whose only column ends in
    // ASCII spaces (the padding the layout gives a line); an ideographic
    // space, one UTF-16 unit too, keeps the counts and prints the column.
    if (vertical_) {
      for (size_t end = text.size(); end > start && text[end - 1] == L' '; --end) text[end - 1] = L'\u3000';
    }
    text += L'\r';
  }
  text.pop_back();
  // A paragraph that never got a run has no character run of its own: its
  // mark is covered by the character run before it (or, for leading ones,
  // the first one after it), so that the runs cover the text.
  ppt_text_run_props* previous = nullptr;
  uint32_t pending = 0;
  for (const auto& paragraph : paragraphs_) {
    const auto& runs = paragraph->GetRuns();
    if (runs.empty()) {
      const uint32_t mark = Utf16Length(paragraph->GetText()) + 1;
      if (previous) {
        previous->GetTextRun().count += mark;
      } else {
        pending += mark;
      }
      continue;
    }
    for (const auto& run : runs) run->GetProperties()->SetCharCount(Utf16Length(run->GetText()));
    auto& last = runs.back()->GetProperties()->GetTextRun();
    last.count += 1;
    if (pending) {
      runs.front()->GetProperties()->GetTextRun().count += pending;
      pending = 0;
    }
    previous = runs.back()->GetProperties().get();
  }
}

}  // namespace ppt97
