/*
 * Turns the running lines of each page into header and footer parts and hands back the
 * relationship ids that the page refers to. A page's lines become one paragraph per place, and a
 * key made from that paragraph finds a part already written with the same content, so pages that
 * repeat a header share it. Completed then fills the gaps with an empty part. The maps, counters
 * and empty parts are kept per kind, header at index 0 and footer at index 1, and last from page
 * to page, so one object has to serve the whole document.
 */
#include "writers/docx/docx_running_parts.h"

#include <algorithm>

#include "api/utf8_conversion.h"
#include "layout/export/layout_target.h"
#include "layout/export/running_paragraph.h"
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
// In half-points, so 2 is one point, the same height as the 20 twips of the line.
constexpr int32_t kEmptyFontHalfPoints = 2;

uint32_t TabIndex(RunningTabKind kind) {
  switch (kind) {
    case RunningTabKind::kCentre:
      return kTabCentre;
    case RunningTabKind::kRight:
      return kTabRight;
    default:
      return kTabLeft;
  }
}

// The text that tells two paragraphs apart; a page number counts as the
// field, whatever page it shows.
std::string ParagraphKey(const RunningParagraph& paragraph) {
  // Every value that WriteParagraph writes has to be in the key, apart from a field's text. A
  // property written there but left out here would let two different paragraphs share the first
  // one's part.
  std::wstring key = std::to_wstring(paragraph.framed) + L',' + std::to_wstring(paragraph.frameTop) + L',' +
                     std::to_wstring(paragraph.frameWidth) + L'|' + std::to_wstring(paragraph.indent) + L'|' +
                     std::to_wstring(paragraph.lineHeight);
  for (const RunningSegment& segment : paragraph.segments) {
    key += L"|s" + std::to_wstring(segment.tab) + L',' + std::to_wstring(TabIndex(segment.tabKind)) + L',' +
           std::to_wstring(segment.position);
    for (const RunningPiece& piece : segment.pieces) {
      // A field adds a fixed mark in place of its text, so pages showing 3 and 4 have equal keys
      // and use one part.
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

// Unset values write no element, which leaves them to the document's styles.
void WriteRunProperties(wml::CRun& run, const RunningPiece& piece) {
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
      // The paragraph has no run, so the font size is set on its mark.
      if (auto mark = properties->AddRPr()) mark->AddSz(kEmptyFontHalfPoints);
    }
  }
}

// Writes the properties first, with the frame and tab stops, and then the segments as runs. The
// exact line pitch, with no space before or after, makes each line as high as the paragraph's line
// height says, whatever its fonts.
void WriteParagraph(wml::CHeaderFooter& root, const RunningParagraph& paragraph) {
  auto p = root.AddParagraph();
  if (!p) return;
  if (auto properties = p->AddPPr()) {
    // Both anchors are the page, so the frame starts at the page's left edge and `frameTop` counts
    // from its top; "notBeside" keeps other text from standing next to it.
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
    for (const RunningSegment& segment : paragraph.segments) {
      // One stop is set for each segment that begins with a tab, and the loop over the runs writes
      // one tab character for each of the same segments. With a centre stop at 4500 and a right
      // stop at 9000, the first tab leads to the centred text and the second to the right-aligned
      // text.
      if (segment.tab) properties->AddTab(kTabLeaderNone, segment.position, TabIndex(segment.tabKind));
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
  for (const RunningSegment& segment : paragraph.segments) {
    if (segment.tab) {
      if (auto run = p->AddRun()) {
        // The tab takes the formatting of the piece it leads to, so that it brings no other font
        // into the line.
        if (!segment.pieces.empty()) WriteRunProperties(*run, segment.pieces.front());
        run->AddTab();
      }
    }
    for (const RunningPiece& piece : segment.pieces) {
      if (piece.field) {
        auto field = p->AddFldSimple();
        if (!field) continue;
        field->SetAttributeString("w:instr", " PAGE ");
        if (auto run = field->AddRun()) {
          WriteRunProperties(*run, piece);
          // This text is the field's stored result, taken from the page that first needed the
          // part; a word processor replaces it with the number of the page being shown.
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
    const std::vector<const CTakenRunningLine*> ofPlace = RunningLinesAt(lines, place);
    // A place without lines keeps an empty reference, which Completed may fill later.
    if (ofPlace.empty()) continue;
    const RunningParagraph paragraph = BuildRunningParagraph(units, setup.pageWidth, setup.left, ofPlace, kind == 1);
    std::string& reference = kind == 0 ? references.header : references.footer;
    const std::string key = ParagraphKey(paragraph);
    auto known = parts_[kind].find(key);
    if (known != parts_[kind].end()) {
      reference = known->second;
    } else {
      // Headers and footers are counted apart, and the empty parts draw on the same counters, so
      // no two parts of one kind get the same number.
      auto part = std::make_shared<CDocxHeaderFooterPart>(kind == 1, ++count_[kind]);
      const uint64_t number = package.AddHeaderFooterPart(part);
      if (number == 0 || !part->GetRoot()) continue;
      WriteParagraph(*part->GetRoot(), paragraph);
      reference = "rId" + std::to_string(number);
      // Stored only once the part is written, so a part that could not be added is never found by
      // a later page.
      parts_[kind][key] = reference;
    }
    // The header comes first, so its page number wins; the footer's is taken only while the value
    // is still below zero.
    if (references.pageNumberStart < 0) references.pageNumberStart = paragraph.pageNumber;
  }
  return references;
}

// In Word, a section without a header or footer reference takes over the one of the section before
// it. Once a part of a kind exists, a page without one therefore needs an explicit empty part;
// before the first there is nothing to take over, and the reference stays empty.
DocxPageReferences CDocxRunningParts::Completed(CDocxPackage& package, const DocxPageReferences& references) {
  DocxPageReferences completed = references;
  if (completed.header.empty() && count_[0] > 0) completed.header = EmptyPart(package, false);
  if (completed.footer.empty() && count_[1] > 0) completed.footer = EmptyPart(package, true);
  return completed;
}

std::string CDocxRunningParts::EmptyPart(CDocxPackage& package, bool footer) {
  const int kind = footer ? 1 : 0;
  // One empty part per kind serves all the pages that need it. After a failure the stored id is
  // still empty, so the next call tries again.
  if (!empty_[kind].empty()) return empty_[kind];
  auto part = std::make_shared<CDocxHeaderFooterPart>(footer, ++count_[kind]);
  const uint64_t number = package.AddHeaderFooterPart(part);
  if (number == 0 || !part->GetRoot()) return {};
  // A part holds at least one paragraph.
  WriteEmptyParagraph(*part->GetRoot());
  empty_[kind] = "rId" + std::to_string(number);
  return empty_[kind];
}
