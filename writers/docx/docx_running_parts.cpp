#include "writers/docx/docx_running_parts.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "api/utf8_conversion.h"
#include "layout/export/export_geometry.h"
#include "layout/export/layout_target.h"
#include "layout/export/running_line_finder.h"
#include "layout/export/text_run.h"
#include "layout/model/text_word.h"
#include "writers/docx/docx_header_footer_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_page_setup.h"
#include "writers/docx/wml/frame_properties.h"
#include "writers/docx/wml/header_footer.h"
#include "writers/docx/wml/ind.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/simple_field.h"

namespace {

// Indexes of the enumeration tables (enumerations.h).
constexpr uint32_t kTabLeaderNone = 4;
constexpr uint32_t kTabCentre = 1;
constexpr uint32_t kTabLeft = 4;
constexpr uint32_t kTabRight = 6;
constexpr uint32_t kLineRuleExact = 1;
constexpr uint32_t kJustifyLeft = 4;
// The empty part's one paragraph: one point high.
constexpr int32_t kEmptyLineTwips = 20;
constexpr int32_t kEmptyFontHalfPoints = 2;

// One piece of a running paragraph: text in one style, or the page number.
struct Piece {
  std::wstring text;
  std::wstring font;
  int32_t size = 0;
  bool bold = false;
  bool italic = false;
  bool coloured = false;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool field = false;
  // Half-points the piece is raised (negative: lowered) from the line's
  // baseline.
  int32_t position = 0;
};

// One line of the paragraph: a tab first (except for a left-anchored first
// line, which the indent places), then its pieces.
struct Segment {
  bool tab = false;
  uint32_t tabKind = kTabLeft;
  int32_t position = 0;
  std::vector<Piece> pieces;
};

struct RunningParagraph {
  // A footer paragraph stands in a frame at its place on the page, so that
  // the footer takes no room from the body: the frame's top and width, and
  // positions measured from the page's left edge.
  bool framed = false;
  int32_t frameTop = 0;
  int32_t frameWidth = 0;
  int32_t indent = 0;
  int32_t lineHeight = 0;
  std::vector<Segment> segments;
  // The page's number where a piece is its field; negative without one.
  int64_t pageNumber = -1;
};

bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// A run of words of one line without a wide gap: where it stands across
// the page and its pieces.
struct WordGroup {
  float left = 0.0f;
  float right = 0.0f;
  std::vector<Piece> pieces;
};

// The word groups of `line`: its words' texts joined by single spaces where
// RunningWordsParted parts them (as RunningLineText joins them), cut where a gap wider than the font size
// parts two words, and split where the page number begins and ends.
std::vector<WordGroup> LineGroups(ILayoutTarget& units, const CTakenRunningLine& taken, int64_t* pageNumber) {
  std::vector<WordGroup> groups;
  if (!taken.text) return groups;
  const CRunningLine& line = taken.line;
  // Page space to the displayed page across: the page is upright.
  const float shift = taken.displayed.left - std::min(line.rect.left, line.rect.right);
  size_t offset = 0;
  const CTextWord* previous = nullptr;
  for (const auto& word : taken.text->words) {
    if (!word) continue;
    const std::wstring& source = word->text;
    size_t begin = 0;
    size_t end = source.size();
    while (begin < end && IsSpace(source[begin])) ++begin;
    while (end > begin && IsSpace(source[end - 1])) --end;
    if (begin == end) continue;
    const TextRun run = BuildRunRecord(units, *word, 0.0f);
    Piece style;
    style.font = run.fontName;
    style.size = units.FontSizeToUnits(run.fontSize);
    style.bold = run.bold != 0;
    style.italic = run.italic != 0;
    if (run.textColor) style.coloured = ColorToRgb(*run.textColor, &style.red, &style.green, &style.blue);
    const float left = std::min(word->rect.left, word->rect.right) + shift;
    const float right = std::max(word->rect.left, word->rect.right) + shift;
    const bool wide = !groups.empty() && left - groups.back().right > std::max(word->fontSize, 1.0f);
    const bool parted = previous && RunningWordsParted(*previous, *word);
    if (parted) ++offset;
    if (groups.empty() || wide) {
      groups.push_back({left, right, {}});
    } else if (parted) {
      // The space between two words, in the style of the second.
      Piece space = style;
      space.text = L" ";
      groups.back().pieces.push_back(space);
    }
    previous = word.get();
    WordGroup& group = groups.back();
    group.right = std::max(group.right, right);
    const std::wstring text = source.substr(begin, end - begin);
    const size_t start = offset;
    offset += text.size();
    // The parts before, inside and after the field's characters.
    const size_t cuts[4] = {start, std::clamp(line.fieldStart, start, offset), std::clamp(line.fieldEnd, start, offset),
                            offset};
    for (int part = 0; part < 3; ++part) {
      if (cuts[part + 1] <= cuts[part]) continue;
      Piece piece = style;
      piece.text = text.substr(cuts[part] - start, cuts[part + 1] - cuts[part]);
      piece.field = part == 1 && line.HasPageField();
      if (piece.field && *pageNumber < 0) {
        int64_t value = 0;
        for (wchar_t c : piece.text) value = value * 10 + (c - L'0');
        *pageNumber = value;
      }
      group.pieces.push_back(std::move(piece));
    }
  }
  return groups;
}

// A word processor sets a line of exact spacing with its baseline four
// fifths of the spacing below its top, whatever the font's own ascent: the
// points the pieces of the paragraph spanning `upper` to `lower` (displayed
// page, y growing downwards) are raised so that the first line's baseline
// lands on the source's. 0 when nothing can be measured or the move would
// pass half the font size.
float RunningLineRaise(const std::vector<const CTakenRunningLine*>& lines, float upper, float lower) {
  for (const CTakenRunningLine* line : lines) {
    if (!line || !line->text) continue;
    const CTextLine& text = *line->text;
    const float top = std::max(text.rect.top, text.rect.bottom);
    const float bottom = std::min(text.rect.top, text.rect.bottom);
    for (const auto& word : text.words) {
      if (!word || word->IsRotated() || word->vertical || word->baselineShift != 0.0f) continue;
      if (!(word->fontSize > 0.0f) || word->baseline < bottom || word->baseline > top) return 0.0f;
      // The baseline's depth below the paragraph's top on the displayed page.
      const float depth = line->displayed.bottom + (top - word->baseline) - upper;
      const float raise = 0.8f * (lower - upper) - depth;
      return std::isfinite(raise) && std::fabs(raise) <= 0.5f * word->fontSize ? raise : 0.0f;
    }
  }
  return 0.0f;
}

RunningParagraph BuildParagraph(ILayoutTarget& units, const DocxPageSetup& setup,
                                const std::vector<const CTakenRunningLine*>& lines, bool framed) {
  RunningParagraph paragraph;
  paragraph.framed = framed;
  paragraph.frameWidth = setup.pageWidth;
  const int32_t origin = framed ? 0 : setup.left;
  float upper = 0.0f;
  float lower = 0.0f;
  bool firstSegment = true;
  for (size_t index = 0; index < lines.size(); ++index) {
    const CTakenRunningLine& line = *lines[index];
    upper = index == 0 ? line.displayed.bottom : std::min(upper, line.displayed.bottom);
    lower = index == 0 ? line.displayed.top : std::max(lower, line.displayed.top);
    std::vector<WordGroup> groups = LineGroups(units, line, &paragraph.pageNumber);
    for (size_t g = 0; g < groups.size(); ++g) {
      // The line's anchor holds its only group; a line of several groups
      // keeps the left edges, but a right-anchored one its last group's
      // right edge.
      RunningLineAnchor anchor = RunningLineAnchor::kLeft;
      if (groups.size() == 1) anchor = line.line.anchor;
      else if (g + 1 == groups.size() && line.line.anchor == RunningLineAnchor::kRight) anchor = RunningLineAnchor::kRight;
      Segment segment;
      float edge = groups[g].left;
      segment.tabKind = kTabLeft;
      if (anchor == RunningLineAnchor::kCentre) {
        edge = (groups[g].left + groups[g].right) / 2.0f;
        segment.tabKind = kTabCentre;
      } else if (anchor == RunningLineAnchor::kRight) {
        edge = groups[g].right;
        segment.tabKind = kTabRight;
      }
      segment.position = units.PointsToUnits(edge) - origin;
      if (firstSegment && anchor == RunningLineAnchor::kLeft) {
        paragraph.indent = segment.position;
      } else {
        segment.tab = true;
        segment.position = std::max(segment.position, 0);
      }
      segment.pieces = std::move(groups[g].pieces);
      paragraph.segments.push_back(std::move(segment));
      firstSegment = false;
    }
  }
  paragraph.lineHeight = std::max(units.PointsToUnits(lower - upper), 1);
  paragraph.frameTop = units.PointsToUnits(upper);
  const int32_t raise = units.FontSizeToUnits(RunningLineRaise(lines, upper, lower));
  if (raise != 0) {
    for (Segment& segment : paragraph.segments) {
      for (Piece& piece : segment.pieces) piece.position = raise;
    }
  }
  return paragraph;
}

// The text that tells two paragraphs apart; a page number counts as the
// field, whatever page it shows.
std::string ParagraphKey(const RunningParagraph& paragraph) {
  std::wstring key = std::to_wstring(paragraph.framed) + L',' + std::to_wstring(paragraph.frameTop) + L',' +
                     std::to_wstring(paragraph.frameWidth) + L'|' + std::to_wstring(paragraph.indent) + L'|' +
                     std::to_wstring(paragraph.lineHeight);
  for (const Segment& segment : paragraph.segments) {
    key += L"|s" + std::to_wstring(segment.tab) + L',' + std::to_wstring(segment.tabKind) + L',' +
           std::to_wstring(segment.position);
    for (const Piece& piece : segment.pieces) {
      key += L"|p" + piece.font + L',' + std::to_wstring(piece.size) + L',' + std::to_wstring(piece.bold) +
             std::to_wstring(piece.italic) + std::to_wstring(piece.coloured) + L',' + std::to_wstring(piece.red) +
             L',' + std::to_wstring(piece.green) + L',' + std::to_wstring(piece.blue) + L',' +
             L',' + std::to_wstring(piece.position) + L',' + (piece.field ? std::wstring(L"\x1") : piece.text);
    }
  }
  std::string narrow;
  WideToUtf8(key.data(), key.size(), &narrow);
  return narrow;
}

void WriteRunProperties(wml::CRun& run, const Piece& piece) {
  auto properties = run.AddRPr();
  if (!properties) return;
  if (!piece.font.empty()) {
    properties->SetRFontsAscii(piece.font);
    properties->SetRFontsCs(piece.font);
    properties->SetRFontsHAnsi(piece.font);
    properties->SetRFontsEastAsia(piece.font);
  }
  if (piece.bold) properties->AddB(true);
  if (piece.italic) properties->AddI(true);
  if (piece.coloured) properties->SetColorVal(false, piece.red, piece.green, piece.blue);
  if (piece.size > 0) properties->AddSz(piece.size);
  if (piece.position != 0) properties->AddPosition(piece.position);
}

// A paragraph one point high, which takes next to no room.
void WriteEmptyParagraph(wml::CHeaderFooter& root) {
  if (auto p = root.AddParagraph()) {
    if (auto properties = p->AddPPr()) {
      properties->SetSpacingBefore(0);
      properties->SetSpacingAfter(0);
      properties->SetSpacingLine(kEmptyLineTwips);
      properties->SetSpacingLineRule(kLineRuleExact);
      if (auto mark = properties->AddRPr()) mark->AddSz(kEmptyFontHalfPoints);
    }
  }
}

void WriteParagraph(wml::CHeaderFooter& root, const RunningParagraph& paragraph) {
  auto p = root.AddParagraph();
  if (!p) return;
  if (auto properties = p->AddPPr()) {
    if (paragraph.framed) {
      if (auto frame = properties->AddFramePr()) {
        frame->SetAttributeInt("w:w", paragraph.frameWidth);
        frame->SetAttributeString("w:wrap", "notBeside");
        frame->SetAttributeString("w:vAnchor", "page");
        frame->SetAttributeString("w:hAnchor", "page");
        frame->SetAttributeInt("w:x", 0);
        frame->SetAttributeInt("w:y", paragraph.frameTop);
      }
    }
    for (const Segment& segment : paragraph.segments) {
      if (segment.tab) properties->AddTab(kTabLeaderNone, segment.position, segment.tabKind);
    }
    properties->SetSpacingBefore(0);
    properties->SetSpacingAfter(0);
    properties->SetSpacingLine(paragraph.lineHeight);
    properties->SetSpacingLineRule(kLineRuleExact);
    if (paragraph.indent != 0) {
      if (auto ind = properties->AddInd()) ind->SetLeft(paragraph.indent);
    }
    properties->AddJc(kJustifyLeft);
  }
  for (const Segment& segment : paragraph.segments) {
    if (segment.tab) {
      if (auto run = p->AddRun()) {
        if (!segment.pieces.empty()) WriteRunProperties(*run, segment.pieces.front());
        run->AddTab();
      }
    }
    for (const Piece& piece : segment.pieces) {
      if (piece.field) {
        auto field = p->AddFldSimple();
        if (!field) continue;
        field->SetAttributeString("w:instr", " PAGE ");
        if (auto run = field->AddRun()) {
          WriteRunProperties(*run, piece);
          run->AddText(piece.text, true);
        }
        continue;
      }
      if (auto run = p->AddRun()) {
        WriteRunProperties(*run, piece);
        run->AddText(piece.text, true);
      }
    }
  }
  // The part ends in a paragraph of its own flow.
  if (paragraph.framed) WriteEmptyParagraph(root);
}

}  // namespace

DocxPageReferences CDocxRunningParts::AddPage(CDocxPackage& package, ILayoutTarget& units,
                                              const DocxPageSetup& setup,
                                              const std::vector<CTakenRunningLine>& lines) {
  DocxPageReferences references;
  for (int kind = 0; kind < 2; ++kind) {
    const RunningLinePlace place = kind == 0 ? RunningLinePlace::kHeader : RunningLinePlace::kFooter;
    std::vector<const CTakenRunningLine*> ofPlace;
    for (const CTakenRunningLine& line : lines) {
      if (line.line.place == place && line.text) ofPlace.push_back(&line);
    }
    if (ofPlace.empty()) continue;
    std::stable_sort(ofPlace.begin(), ofPlace.end(), [](const CTakenRunningLine* a, const CTakenRunningLine* b) {
      return a->displayed.left < b->displayed.left;
    });
    const RunningParagraph paragraph = BuildParagraph(units, setup, ofPlace, kind == 1);
    std::string& reference = kind == 0 ? references.header : references.footer;
    const std::string key = ParagraphKey(paragraph);
    auto known = parts_[kind].find(key);
    if (known != parts_[kind].end()) {
      reference = known->second;
    } else {
      auto part = std::make_shared<CDocxHeaderFooterPart>(kind == 1, ++count_[kind]);
      const uint64_t number = package.AddHeaderFooterPart(part);
      if (number == 0 || !part->GetRoot()) continue;
      WriteParagraph(*part->GetRoot(), paragraph);
      reference = "rId" + std::to_string(number);
      parts_[kind][key] = reference;
    }
    if (references.pageNumberStart < 0) references.pageNumberStart = paragraph.pageNumber;
  }
  return references;
}

DocxPageReferences CDocxRunningParts::Completed(CDocxPackage& package, const DocxPageReferences& references) {
  DocxPageReferences completed = references;
  if (completed.header.empty() && count_[0] > 0) completed.header = EmptyPart(package, false);
  if (completed.footer.empty() && count_[1] > 0) completed.footer = EmptyPart(package, true);
  return completed;
}

std::string CDocxRunningParts::EmptyPart(CDocxPackage& package, bool footer) {
  const int kind = footer ? 1 : 0;
  if (!empty_[kind].empty()) return empty_[kind];
  auto part = std::make_shared<CDocxHeaderFooterPart>(footer, ++count_[kind]);
  const uint64_t number = package.AddHeaderFooterPart(part);
  if (number == 0 || !part->GetRoot()) return {};
  // A part holds at least one paragraph.
  WriteEmptyParagraph(*part->GetRoot());
  empty_[kind] = "rId" + std::to_string(number);
  return empty_[kind];
}
