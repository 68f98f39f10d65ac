/*
 * Builds a story in two passes: first the text goes in as runs, then every paragraph record found
 * in it is given its layout. MakeDocRunningStory drives both, writing runs through WriteRun and a
 * text body while the paragraph ends are appended to the story itself. The second pass depends on
 * the first being complete, since a record's place in the list decides whether it carries the
 * paragraph's layout or becomes a hairline.
 */
#include "writers/office97/doc/builder/doc_running_story.h"

#include <algorithm>

#include "layout/export/unit_rounding.h"
#include "writers/office97/doc/builder/doc_paragraph.h"
#include "writers/office97/doc/builder/doc_text_body.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

// sprmPPc: vertically and horizontally against the page.
constexpr uint8_t kFrameAgainstPage = 0x90;
// sprmPWr: no text beside the frame.
constexpr uint8_t kFrameWrapNone = 1;

uint8_t TabJustification(RunningTabKind kind) {
  switch (kind) {
    case RunningTabKind::kCentre:
      return 1;
    case RunningTabKind::kRight:
      return 2;
    default:
      return 0;
  }
}

// Low byte first, as Word's binary operands are stored: 720 (0x2D0) becomes D0 02.
void Put16(std::vector<uint8_t>& out, int32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// The clearing has to come first, or it could take away what is set here. Tab and frame sprms are
// written only for a paragraph that has them.
void WriteParagraphLayout(CPapxRun& record, const RunningParagraph& paragraph) {
  CDocParagraph::ClearLayout(record);
  auto& list = record.sprms.Edit();
  ReplaceOrAppendParagraphSprm<CSprmPJc>(list)->value = 0;
  ReplaceOrAppendParagraphSprm<CSprmPJc80>(list)->value = 0;
  ReplaceOrAppendParagraphSprm<CSprmPDyaBefore>(list)->value = 0;
  ReplaceOrAppendParagraphSprm<CSprmPDyaAfter>(list)->value = 0;
  auto line = ReplaceOrAppendParagraphSprm<CSprmPDyaLine>(list);
  // A negative dyaLine with fMultLinespace 0 means an exact height: 240 is stored as -240, and
  // taller text does not stretch the line. The lower bound of 1 keeps out 0, which would mean
  // automatic spacing.
  line->value.dyaLine = static_cast<int16_t>(-std::clamp(paragraph.lineHeight, 1, 31680));
  line->value.fMultLinespace = 0;
  const auto indent = static_cast<uint16_t>(paragraph.indent);
  ReplaceOrAppendParagraphSprm<CSprmPDxaLeft80>(list)->value = indent;
  ReplaceOrAppendParagraphSprm<CSprmPDxaLeft>(list)->value = indent;
  // The tab stops, in the order of their positions (at most 64).
  std::vector<const RunningSegment*> tabs;
  for (const RunningSegment& segment : paragraph.segments) {
    if (segment.tab) tabs.push_back(&segment);
  }
  // Sorted before the cut, so that the stops dropped beyond 64 are the rightmost ones; stops at
  // one position keep their segment order.
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const RunningSegment* a, const RunningSegment* b) { return a->position < b->position; });
  if (tabs.size() > 64) tabs.resize(64);
  if (!tabs.empty()) {
    std::vector<uint8_t> operand;
    // The first byte counts those after it: one for the deleted stops (0), one for the added
    // stops, then two per position and one per justification. Two tabs give 8; the limit of 64
    // gives 194, which still fits the byte.
    operand.push_back(static_cast<uint8_t>(2 + 3 * tabs.size()));
    operand.push_back(0);
    operand.push_back(static_cast<uint8_t>(tabs.size()));
    // All positions come before all justifications, so both loops must run over the same order:
    // the n-th justification belongs to the n-th position.
    for (const RunningSegment* tab : tabs) Put16(operand, std::clamp(tab->position, 0, 31680));
    for (const RunningSegment* tab : tabs) operand.push_back(TabJustification(tab->tabKind));
    ReplaceOrAppendParagraphSprm<CSprmPChgTabsPapx>(list)->value = std::move(operand);
  }
  if (paragraph.framed) {
    ReplaceOrAppendParagraphSprm<CSprmPPc>(list)->value = kFrameAgainstPage;
    ReplaceOrAppendParagraphSprm<CSprmPDxaAbs>(list)->value = 0;
    // 0 places a frame inline: a frame at the page's top edge stands a
    // twip below it.
    ReplaceOrAppendParagraphSprm<CSprmPDyaAbs>(list)->value =
        static_cast<int16_t>(std::clamp(paragraph.frameTop, 1, 31680));
    ReplaceOrAppendParagraphSprm<CSprmPDxaWidth>(list)->value =
        static_cast<uint16_t>(std::clamp(paragraph.frameWidth, 0, 31680));
    ReplaceOrAppendParagraphSprm<CSprmPWr>(list)->value = kFrameWrapNone;
  }
}

// Formatting goes in before the text, because the collected settings are written into the run by
// the time its text is set. An empty font, a size of 0 or a raise of 0 writes no sprm.
void WriteRun(CDocTextBody& body, const RunningPiece& piece, const std::wstring& text, int32_t raise) {
  auto run = body.NewRun(0);
  if (!run) return;
  if (auto properties = run->NewProperties()) {
    if (!piece.font.empty()) properties->SetFontName(piece.font);
    if (piece.size > 0) properties->SetFontSize(piece.size);
    if (piece.bold) properties->SetBold(1);
    if (piece.italic) properties->SetItalic(1);
    if (piece.coloured) properties->SetColor(0, piece.red, piece.green, piece.blue);
    if (raise != 0) properties->SetBaselineShift(raise);
  }
  run->SetText(text, 0);
}

// Flattens the groups in story order, skipping empty entries, so that the last record is the
// story's closing paragraph.
std::vector<std::shared_ptr<CPapxRun>> ParagraphRecords(const WordDocumentProperties& story) {
  std::vector<std::shared_ptr<CPapxRun>> records;
  for (const auto& group : story.paragraphGroups) {
    if (!group) continue;
    for (const auto& run : group->runs) {
      if (run) records.push_back(run);
    }
  }
  return records;
}

}  // namespace

// Returns null without a file or main story. A null `paragraph` is valid and asks for the empty
// story.
std::shared_ptr<WordDocumentProperties> MakeDocRunningStory(const std::shared_ptr<CWordFile>& file,
                                                            const RunningParagraph* paragraph) {
  if (!file || !file->mainStory) return nullptr;
  auto story = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(file));
  story->Initialize(file->mainStory, std::u32string(1, kParagraphMark));
  if (paragraph) {
    auto body = std::make_shared<CDocTextBody>(story, file);
    // The raise in half-points, rounded: the target's font sizes are cut
    // toward zero, which would set the line up to half a point off.
    const int32_t raise = RoundHalfAway(paragraph->raise * 2.0f);
    for (const RunningSegment& segment : paragraph->segments) {
      // The tab stands in front of its segment's text and takes the first piece's formatting, or
      // the defaults when the segment has no pieces.
      if (segment.tab) WriteRun(*body, segment.pieces.empty() ? RunningPiece{} : segment.pieces.front(), L"\t", raise);
      for (const RunningPiece& piece : segment.pieces) WriteRun(*body, piece, piece.text, raise);
    }
    // A frame's paragraph ends in front of the story's own closing one.
    if (paragraph->framed) story->AppendParagraphEnd(false);
  } else {
    // An empty paragraph in front of the closing one: readers take a story
    // of its closing mark alone for none, and show the section before's.
    story->AppendParagraphEnd(false);
  }
  const auto records = ParagraphRecords(*story);
  for (size_t index = 0; index < records.size(); ++index) {
    const bool closing = index + 1 == records.size();
    // With a frame, records 0 and 1 become the laid-out paragraph and the hairline; unframed, the
    // closing record is itself the paragraph and gets the layout.
    if (!paragraph || (closing && paragraph->framed)) {
      CDocParagraph::MakeHairline(*records[index]);
    } else {
      WriteParagraphLayout(*records[index], *paragraph);
    }
  }
  return story;
}

}  // namespace doc97
