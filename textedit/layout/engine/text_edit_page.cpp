/*
 * Builds the editable text model of a page and carries out its page-level edits and hit tests. The
 * model is a tree of directions, blocks, paragraphs, lines and items, in which the blocks of a
 * direction are measured in that direction's own frame. Build runs the analysers, cuts and
 * collects the text, lays it out and then fills in the back pointers, spacing and indents that
 * later edits rely on. Edits change the tree through commands recorded in an undo group, and
 * pasting works in a private group so that a failed read can be abandoned as a whole.
 */
#include "textedit/layout/engine/text_edit_page.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_origins.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/block_commands.h"
#include "textedit/layout/engine/block_serialization.h"
#include "textedit/layout/engine/decoration_line_stage.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/font_candidates.h"
#include "textedit/layout/engine/hit_test.h"
#include "textedit/layout/engine/layout_pass.h"
#include "textedit/layout/engine/line_filling.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/page_text_collection.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/paragraph_record.h"
#include "textedit/layout/engine/private_undo_group.h"
#include "textedit/layout/engine/script_detection.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/text_position.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

CTextEditPage::CTextEditPage(CEngineDocument* document, CPdfiumPageObjects* page, uint32_t buildMode)
    : document_(document), page_(page), buildMode_(buildMode), separator_(L"\n") {
  // Commands keep raw pointers to page objects they have taken off the page and may put them back,
  // so the page must not free those objects while the model lives.
  if (page_) page_->SetDeletesRemovedObjects(false);
}

CTextEditPage::~CTextEditPage() {
  // The page gets its deleting duty back before the tree goes. The records are then torn down
  // ahead of the layout pass and the analysers, and the directions from last to first.
  if (page_) page_->SetDeletesRemovedObjects(true);
  DestroyLastToFirst(&directions_);
  linePatternCounts_.clear();
  layoutPass_.reset();
  frameAnalyzer_.reset();
  gridAnalyzer_.reset();
}

std::shared_ptr<CTextEditPage> CTextEditPage::Create(CEngineDocument* document, CPdfiumPageObjects* page,
                                                     uint32_t buildMode) {
  auto model = std::make_shared<CTextEditPage>(document, page, buildMode);
  // The constructor cannot set this, because no shared owner exists yet. Build and the commands
  // take their references from it, so a model made without Create needs SetWeakSelf before either
  // is used.
  model->SetWeakSelf(model);
  return model;
}

// A missing key starts at zero in the map, so the first reference to an object yields 1 and the
// second 2.
void CTextEditPage::AddLinePatternRef(CPdfiumPageObject* object) { ++linePatternCounts_[object]; }

namespace {

struct BlockCandidate {
  // The frame is kept with the block so that the second round of HitTestBlock can map the page
  // point again without looking up the direction.
  CPdfiumMatrix frame;
  CBaseBlock* block = nullptr;
  std::vector<CParagraphHitCandidate> paragraphs;
};

CPdfiumRect BlockBounds(CBaseBlock* block) {
  // Bounds are computed on demand: an invalid rectangle means they are not known yet, and the
  // result is stored in the block for the next caller.
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

}  // namespace

CEditParagraph* CTextEditPage::HitTestParagraph(const CPdfiumPoint& point, float tolerance) {
  std::vector<CParagraphHitCandidate> candidates;
  for (const auto& direction : directions_) {
    // Paragraph bounds lie in the frame of their direction, so the page point is mapped once per
    // direction. Each candidate takes its frame along because the final choice compares paragraphs
    // from different directions against the original page point.
    const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
    const CPdfiumPoint p = frame.Transform(point);
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        if (HitBoxContains(paragraph->GetCachedBounds(), p, tolerance))
          candidates.push_back({frame, paragraph.get()});
      }
    }
  }
  return PickTopmostParagraph(candidates, point, tolerance);
}

CBaseBlock* CTextEditPage::HitTestBlock(const CPdfiumPoint& point, float tolerance) {
  std::vector<BlockCandidate> blocks;
  for (const auto& direction : directions_) {
    const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
    const CPdfiumPoint p = frame.Transform(point);
    for (const auto& block : direction->blocks) {
      // First round: blocks are gathered by their bounds alone, with an empty paragraph list.
      if (HitBoxContains(BlockBounds(block.get()), p, tolerance)) blocks.push_back({frame, block.get(), {}});
    }
  }
  if (blocks.empty()) return nullptr;
  // A single hit is returned even when the point falls between its paragraphs. When several blocks
  // overlap, their paragraphs decide, and the answer is null if the point lies in none of them.
  if (blocks.size() == 1) return blocks.front().block;
  std::vector<CParagraphHitCandidate> candidates;
  for (BlockCandidate& candidate : blocks) {
    const CPdfiumPoint p = candidate.frame.Transform(point);
    for (const auto& paragraph : candidate.block->paragraphs) {
      if (HitBoxContains(GetElementExtent(paragraph.get()), p, tolerance))
        candidates.push_back({candidate.frame, paragraph.get()});
    }
  }
  CEditParagraph* picked = PickTopmostParagraph(candidates, point, tolerance);
  return picked ? picked->block : nullptr;
}

// Page-level operations of the text model: new text, whole paragraphs and
// blocks deleted and pasted, blocks filed under another direction.

namespace {

bool SameVectors(const CDirectionVectors& a, const CDirectionVectors& b) {
  // All three axes must agree. Horizontal and vertical text can share the x and y axes and differ
  // in the advance alone, and they must not be filed together.
  return AreDirectionsSame(a.advance, b.advance) && AreDirectionsSame(a.xAxis, b.xAxis) &&
         AreDirectionsSame(a.yAxis, b.yAxis);
}

template <typename T>
int64_t IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* entry) {
  // Entries are compared by address. The signed result leaves room for -1, which callers test
  // before they turn the index into the unsigned one a command takes.
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == entry) return static_cast<int64_t>(i);
  }
  return -1;
}

CDirectionVectors HorizontalVectors() {
  CDirectionVectors v;
  v.xAxis = CDirection(1, 0);
  v.advance = CDirection(1, 0);
  v.yAxis = CDirection(0, 1);
  return v;
}

// The first segment of the block with a text object.
CPdfiumPageObject* FirstTextObject(const CBaseBlock* block) {
  // Walks in reading order of the tree and skips segments without an object; null means the block
  // holds no text object at all.
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      for (const auto& item : line->items) {
        for (const CTextRunSegment& segment : item->Segments()) {
          if (segment.entry.object) return segment.entry.object;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace

CBaseLineDirection* CTextEditPage::FindOrCreateDirection(const CDirectionVectors& vectors, CUndoGroup* group) {
  for (const auto& direction : directions_) {
    // Reusing an equal record keeps blocks of one direction in one list. Only when none matches
    // does the group receive a command.
    if (SameVectors(vectors, direction->vectors)) return direction.get();
  }
  auto record = std::make_unique<CBaseLineDirection>(vectors, this);
  // The raw pointer is taken before ownership moves into the command. Index 0 puts the new record
  // at the front, which shifts the positions of the others but not their addresses, so direction
  // pointers held by callers stay good.
  CBaseLineDirection* made = record.get();
  RecordCommand(group, std::make_unique<CInsertLineDirectionCommand>(this, std::move(record), 0u));
  return made;
}

CEditParagraph* CTextEditPage::CreateTextParagraph(CUndoGroup* group, bool vertical, const CPdfiumMatrix& placement,
                                                   const CPdfiumPoint& origin, CPdfiumFont* font,
                                                   const CPdfiumWideString& text, CFontSubstitution* substitution,
                                                   float size) {
  // The text frame: y mirrored, then the inverse of the placement.
  const CPdfiumMatrix frame = CPdfiumMatrix(1, 0, 0, -1, 0, 0) * placement.GetInverse();
  CDirectionVectors vectors;
  vectors.xAxis = CDirection(1, 0);
  // Vertical text advances down the y axis of the text frame while its x axis stays (1, 0).
  // InsertTextAtPosition later recognises vertical text by exactly this difference between x axis
  // and advance.
  vectors.advance = vertical ? CDirection(0, -1) : CDirection(1, 0);
  vectors.yAxis = CDirection(0, 1);
  CPdfiumMatrix linear = frame;
  // Directions have no position, so the translation is cleared and only the rotation, scale and
  // mirroring of the frame act on the vectors.
  linear.e = 0;
  linear.f = 0;
  TransformDirectionVectors(&vectors, linear);
  CBaseLineDirection* direction = FindOrCreateDirection(vectors, group);

  // The tree is built from the top down, direction, block, then paragraph, each put in place by
  // its own command. AppendTextLine finds the model through the paragraph, so the owners have to
  // be there before it is called.
  auto madeBlock = std::make_unique<CBaseBlock>(direction);
  CBaseBlock* block = madeBlock.get();
  RecordCommand(group, std::make_unique<CInsertBlockCommand>(direction, std::move(madeBlock),
                                                             static_cast<uint32_t>(direction->blocks.size())));
  auto madeParagraph = std::make_unique<CEditParagraph>(block);
  CEditParagraph* paragraph = madeParagraph.get();
  RecordCommand(group, std::make_unique<CInsertParagraphCommand>(block, std::move(madeParagraph),
                                                                 static_cast<uint32_t>(block->paragraphs.size())));

  const std::shared_ptr<CPdfFont> fontObject =
      CPdfFont::Create(document_ ? document_->GetWeakHandle() : std::weak_ptr<CEngineDocument>(), font, true);
  std::vector<CFontCandidate> pieces;
  if (substitution && !text.IsEmpty()) {
    const uint32_t options = substitution->GetOptions();
    // Only the name-match bit follows the page setting; the other options are passed through as
    // they were.
    substitution->SetOptions(GetSetting(EditSetting::kNameMatching) != 0.0f ? (options | kCandidateNameMatchBit)
                                                  : (options & ~kCandidateNameMatchBit));
    pieces = FindFontsForText(font, text.c_str(), static_cast<int32_t>(text.GetLength()), vertical, this, substitution);
  } else {
    // Without a substitution the whole text becomes one piece in the given font. The piece is
    // added even when no font object could be made, and AppendTextLine passes over pieces for
    // which it acquires no font.
    CFontCandidate piece;
    piece.font = fontObject;
    piece.text = text;
    if (fontObject) piece.encoded = fontObject->EncodeText(text);
    pieces.push_back(std::move(piece));
  }
  AppendTextLine(paragraph, group, frame, origin, pieces, size);
  return paragraph;
}

void CTextEditPage::DeleteParagraph(CUndoGroup* group, CEditParagraph* paragraph) {
  if (!paragraph) return;
  CBaseBlock* block = paragraph->block;
  // The characters are deleted through the line and run edits before the paragraph record itself
  // is taken out, so both steps are recorded in the group in that order.
  if (!paragraph->lines.empty()) {
    CTextPosition start;
    start.lineIndex = 0;
    start.itemIndex = 0;
    // A caret index names the character before the caret, so -1 stands ahead of the first
    // character. At the other end, a last item of 5 characters gives index 4, the caret behind its
    // final character.
    start.charIndex = -1;
    start.Resolve(paragraph);
    const CEditLine* last = paragraph->lines.back().get();
    CTextPosition end;
    end.lineIndex = static_cast<int32_t>(paragraph->lines.size()) - 1;
    end.itemIndex = static_cast<int32_t>(last->items.size()) - 1;
    end.charIndex = last->items.empty() ? -1 : last->items.back()->GetCharCount() - 1;
    end.Resolve(paragraph);
    CTextPosition first, lastChar;
    // An empty range, where the last character would come before the first, is not deleted; the
    // paragraph is still removed below.
    if (!last->items.empty() && CaretRangeToCharRange(start, end, &first, &lastChar) && !lastChar.IsLess(first)) {
      paragraph->DeleteRangeChars(group, first, lastChar);
    }
  }
  if (!block) return;
  // The position is looked up by address only now, after the characters are gone. A paragraph its
  // block does not list is left alone.
  const int64_t index = IndexIn(block->paragraphs, paragraph);
  if (index < 0) return;
  RecordCommand(group, std::make_unique<CRemoveParagraphCommand>(block, static_cast<uint32_t>(index)));
}

CEditParagraph* CTextEditPage::PasteParagraph(const uint8_t* data, size_t size, CUndoGroup* group) {
  if (!data || size == 0 || !group) return nullptr;
  // Everything goes through a private group so that a blob that fails to read can also take back
  // the direction and block already added. The caller's group gets the commands on Commit.
  CPrivateUndoGroup transaction(group);
  CBaseLineDirection* direction = FindOrCreateDirection(HorizontalVectors(), transaction.Get());
  auto madeBlock = std::make_unique<CBaseBlock>(direction);
  CBaseBlock* block = madeBlock.get();
  RecordCommand(transaction.Get(),
                std::make_unique<CInsertBlockCommand>(direction, std::move(madeBlock),
                                                      static_cast<uint32_t>(direction->blocks.size())));
  auto madeParagraph = std::make_unique<CEditParagraph>(block);
  CEditParagraph* paragraph = madeParagraph.get();
  // The paragraph is filled while it is still owned here and joins the block only after a
  // successful read. On failure the commands that may name it are abandoned first, and the
  // paragraph itself is freed when the function returns.
  if (!ReadParagraphFromStream(paragraph, data, size, transaction.Get())) {
    transaction.Abandon();
    return nullptr;
  }
  RecordCommand(transaction.Get(),
                std::make_unique<CInsertParagraphCommand>(block, std::move(madeParagraph),
                                                          static_cast<uint32_t>(block->paragraphs.size())));
  transaction.Commit();
  return paragraph;
}

void CTextEditPage::DeleteBlock(CUndoGroup* group, CBaseBlock* block) {
  if (!block) return;
  if (!block->paragraphs.empty()) {
    CPagePosition start;
    start.SetBlock(block, 0);
    start.MoveToBlockStart();
    CPagePosition end;
    // The end position starts out in the last paragraph and is then moved to the last character of
    // its last line. If that paragraph has no lines, no characters are deleted, but the block is
    // still taken out.
    end.SetBlock(block, static_cast<int32_t>(block->paragraphs.size()) - 1);
    const CEditParagraph* last = end.paragraph;
    if (last && !last->lines.empty()) {
      const CEditLine* line = last->lines.back().get();
      end.lineIndex = static_cast<int32_t>(last->lines.size()) - 1;
      end.itemIndex = static_cast<int32_t>(line->items.size()) - 1;
      end.charIndex = line->items.empty() ? -1 : line->items.back()->GetCharCount() - 1;
      end.Resolve(block);
      if (start.IsValid(block) && end.IsValid(block)) block->DeleteRangeChars(group, start, end);
    }
  }
  if (CBaseLineDirection* direction = block->owner) {
    const int64_t index = IndexIn(direction->blocks, block);
    if (index >= 0) {
      RecordCommand(group, std::make_unique<CRemoveBlockCommand>(direction, static_cast<uint32_t>(index)));
    }
  }
  // The block is used once more after its removal has been recorded. This depends on the remove
  // command keeping the block alive, which it also needs for undo.
  block->DropLinePatterns(group);
}

CBaseBlock* CTextEditPage::PasteBlock(const uint8_t* data, size_t size, CUndoGroup* group) {
  if (!data || size == 0 || !group) return nullptr;
  float values[6] = {};
  // The direction is read from the data before any group is opened, so data without one costs
  // nothing to refuse. The six values are the x axis, the advance and the y axis, two numbers
  // each.
  if (!ReadBaseLineDirection(data, size, values)) return nullptr;
  CDirectionVectors vectors;
  vectors.xAxis = CDirection(values[0], values[1]);
  vectors.advance = CDirection(values[2], values[3]);
  vectors.yAxis = CDirection(values[4], values[5]);
  CPrivateUndoGroup transaction(group);
  CBaseLineDirection* direction = FindOrCreateDirection(vectors, transaction.Get());
  auto madeBlock = std::make_unique<CBaseBlock>(direction);
  CBaseBlock* block = madeBlock.get();
  // The block is read before it is filed under the direction, so a failed read leaves no
  // half-filled block in the tree.
  if (!ReadBlockData(block, data, size, transaction.Get())) {
    // The commands that name the block go before the block does.
    transaction.Abandon();
    return nullptr;
  }
  if (CPdfiumPageObject* object = FirstTextObject(block)) direction->vectors = ComputeDirectionVectors(object);
  RecordCommand(transaction.Get(),
                std::make_unique<CInsertBlockCommand>(direction, std::move(madeBlock),
                                                      static_cast<uint32_t>(direction->blocks.size())));
  transaction.Commit();
  return block;
}

void CTextEditPage::MoveBlockToDirection(CBaseBlock* block, const CDirectionVectors& vectors, CUndoGroup* group) {
  if (!block || !block->owner) return;
  CBaseLineDirection* source = block->owner;
  if (SameVectors(source->vectors, vectors)) return;
  // The index refers to the source's own block list, so it stays right when FindOrCreateDirection
  // adds a new record to the page's list of directions.
  const int64_t index = IndexIn(source->blocks, block);
  CBaseLineDirection* target = FindOrCreateDirection(vectors, group);
  auto reference = TakeModelReference(GetOwnerModel(block));
  if (index >= 0) {
    RecordCommand(group, std::make_unique<CMoveBlockCommand>(reference, source, static_cast<uint32_t>(index), target,
                                                             static_cast<uint32_t>(target->blocks.size())));
  }
  // Moving the list entry and changing the owner pointer are two commands, and both belong in the
  // same group: undoing one alone would leave the block listed under one direction and pointing at
  // another. A block its owner does not list gets the new owner only.
  RecordCommand(group, std::make_unique<CSetBlockOwnerCommand>(reference, block, target));
}

// The page build of the text-editing model and its finishing steps.

namespace {

constexpr uint32_t kBuildAnalysisFlags = 20;

void NumberPageObjects(CPdfiumPageObjects* page) {
  int32_t n = 1;
  for (auto p = page->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    // The counter also advances over empty entries, so a draw order is the list position plus one:
    // object, empty, object gives 1 and 3.
    if (p->object) p->object->SetDrawOrder(n);
    ++n;
  }
}

}  // namespace

int32_t CTextEditPage::Build(const std::function<bool(const CPdfiumPageObject*)>& filter) {
  auto grids = std::make_shared<CPageGridAnalyzer>(page_, nullptr);
  gridAnalyzer_ = grids;
  // Reset first, because the callback below is the only other place that sets the flag and a page
  // without rulings may never trigger it.
  crowded_ = false;
  CPageGridAnalyzer* analyzer = grids.get();
  // The callback captures the plain pointer. Holding the shared pointer inside the object it owns
  // would form a cycle and keep the analyser alive for good.
  grids->cancelCallback = [this, analyzer]() {
    const size_t count = analyzer->horizontalRulings.size() + analyzer->verticalRulings.size();
    // The limit itself is still allowed; one ruling more marks the page as crowded, and returning
    // true asks the analyser to stop.
    crowded_ = count > kMaxBuildRulings;
    return crowded_;
  };
  grids->Analyze(kBuildAnalysisFlags);
  // A crowded page keeps no framed regions, not even those of an earlier
  // build.
  frameAnalyzer_.reset();
  if (!crowded_) {
    frameAnalyzer_ = std::make_shared<CPageFrameAnalyzer>(*grids);
    frameAnalyzer_->Run(kBuildAnalysisFlags);
  }
  if (page_) {
    NumberPageObjects(page_);
    // The text objects are cut into the model's words below; what an edit
    // leaves alone is written back as the content gave it.
    page_->GetTextOrigins().BeginCut(*page_);
  }
  // Text is cut at wide gaps and at cell borders before it is collected, so that a text object
  // spanning two columns or cells does not enter the layout as one piece. The grids found above
  // supply the cell borders.
  SplitTextAtWideGaps(this);
  if (!grids->grids.empty()) SplitTextAtGridCells(this);
  CollectTextPieces(this, filter);
  layoutPass_ = MakeLayoutPass(this);
  layoutPass_->Run();
  // The layout pass leaves its result in directions_; finishing comes before the decoration stage,
  // which therefore meets complete owners and bounds.
  for (const auto& direction : directions_) FinishDirection(this, direction.get());
  if (!crowded_) {
    // Making a shared pointer from the weak one throws when no owner is left. A crowded build
    // never reaches this line.
    std::shared_ptr<CTextEditPage> self(weakSelf_);
    CDecorationLineStage(page_, gridAnalyzer_, self).Run();
  }
  // Closes the cut opened by BeginCut; everything that splits page text during the build lies
  // between the two.
  if (page_) page_->GetTextOrigins().EndCut(*page_);
  return 1;
}

void CTextEditPage::FinishDirection(CTextEditPage* /*model*/, CBaseLineDirection* direction) {
  const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
  for (const auto& block : direction->blocks) {
    block->owner = direction;
    CPdfiumRect previous;
    CEditParagraph* before = nullptr;
    for (const auto& paragraph : block->paragraphs) {
      FinishParagraph(frame, paragraph.get(), block.get());
      const CPdfiumRect extent = GetElementExtent(paragraph.get());
      if (before) {
        // The gap is measured from the bottom of the previous paragraph to the top of this one.
        // With a bottom at 700 and a top at 690, spaceBefore is 10 and the earlier paragraph's
        // offsetToNext is -10; overlapping paragraphs give a negative spaceBefore.
        paragraph->spaceBefore = previous.bottom - extent.top;
        before->offsetToNext = -paragraph->spaceBefore;
      }
      before = paragraph.get();
      previous = extent;
    }
    // Indents need a second pass: they are measured against the block bounds, which take in all
    // paragraphs, and these have their line bounds only after the first loop.
    for (const auto& paragraph : block->paragraphs) {
      ComputeParagraphIndents(paragraph.get());
      if (paragraph->GetLayoutKind() == 1) {
        paragraph->raggedEnd = RaggedMeasureEnd(paragraph.get(), frame, GetElementExtent(paragraph.get()).right);
      }
    }
  }
  // Entries and staged records are working data of the layout pass. They are dropped last, once
  // nothing above can still need them.
  direction->entries.clear();
  DestroyLastToFirst(&direction->stagedLines);
  DestroyLastToFirst(&direction->stagedParagraphs);
}

void CTextEditPage::FinishParagraph(const CPdfiumMatrix& frame, CEditParagraph* paragraph, CBaseBlock* block) {
  paragraph->block = block;
  CEditLine* before = nullptr;
  CPdfiumRect previous;
  for (const auto& line : paragraph->lines) {
    line->paragraph = paragraph;
    // Line bounds come first, since both the spacing to the previous line and the paragraph extent
    // used by FinishDirection are read from them.
    line->bounds = ComputeLineBounds(line.get());
    const CPdfiumRect bounds = GetElementBounds(line.get());
    if (before) {
      line->spaceBefore = previous.bottom - bounds.top;
      before->offsetToNext = -line->spaceBefore;
    }
    DetectScriptSegments(line.get(), frame, 0, -1);
    before = line.get();
    previous = bounds;
  }
  if (!paragraph->lines.empty()) {
    CEditLine* last = paragraph->lines.back().get();
    // At most one trailing gap is removed, and only from the last line. Gaps at the ends of
    // earlier lines stay, as they separate words across the line break.
    if (!last->items.empty() && !last->items.back()->IsWord()) last->items.pop_back();
  }
}

void CTextEditPage::ComputeParagraphIndents(CEditParagraph* paragraph) {
  if (paragraph->lines.empty()) return;
  const uint32_t kind = paragraph->GetLayoutKind();
  // Paragraphs of layout kind 3 keep whatever indents they have.
  if (kind == 3) return;
  CBaseBlock* block = paragraph->block;
  CPdfiumRect b;
  if (block) {
    if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
    b = block->bounds;
  }
  const CPdfiumRect p = GetElementExtent(paragraph);
  const size_t n = paragraph->lines.size();
  const bool one = n == 1;
  // A single line of kind 2 tells nothing about a first-line indent, so the field is left alone.
  // Otherwise a block edge at 50 and a first line starting at 70 give 20.
  if (!one || kind != 2) paragraph->firstLineIndent = GetElementBounds(paragraph->lines[0].get()).left - b.left;
  if (!one) {
    // The left indent comes from the second line onwards, using the leftmost edge among them. With
    // lines starting at 70, 50 and 52 and the block edge at 50, it is 0. A one-line paragraph
    // keeps its old value.
    CPdfiumRect rest = GetElementBounds(paragraph->lines[1].get());
    for (size_t i = 2; i < n; ++i) rest.Union(GetElementBounds(paragraph->lines[i].get()));
    paragraph->leftIndent = rest.left - b.left;
  }
  // A block edge at 550 and a paragraph edge at 540 give 10. For a single line this is computed
  // for kind 2 only, as a short line of another kind says nothing about the right margin.
  if (!one || kind == 2) paragraph->rightIndent = b.right - p.right;
}

}  // namespace textedit
