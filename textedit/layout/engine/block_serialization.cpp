/*
 * Turns a block, or the text between two carets, into a byte string and back. Writers put each
 * paragraph blob or object archive behind its length; readers walk the same order and stop at a
 * count or length that does not fit. Changes go through commands in a private group, which is
 * reverted unless Commit is reached, so an early return needs no cleanup. WriteParagraphsData uses
 * such a group without committing it, to cut the live block down to the range and get it back.
 * Recording a command applies it at once, and later steps build on the changed block.
 */
#include "textedit/layout/engine/block_serialization.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_writer.h"
#include "pdf/model/page_object_list_ref.h"
#include "pdf/model/page_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/block_commands.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_record.h"
#include "textedit/layout/engine/private_undo_group.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

constexpr const char* kDirectionTag = "CBaseLineDirection";
constexpr const char* kBlockTag = "CBaseBlock";
constexpr const char* kLinePatternTag = "CBaseLinePattern";
constexpr const char* kParagraphsTag = "ParagraphsData";

void WriteTag(CPageObjectArchiveWriter* writer, const char* tag) { writer->WriteByteString(std::string_view(tag)); }

// Appends one paragraph blob with its length; false when it cannot be
// written.
bool WriteParagraphRecord(CPageObjectArchiveWriter* writer, const CEditParagraph* paragraph) {
  std::vector<uint8_t> scratch;
  if (!CopyParagraphByStream(paragraph, &scratch)) return false;
  writer->WriteInt(static_cast<int32_t>(scratch.size()));
  writer->WriteRaw(scratch.data(), scratch.size());
  return true;
}

// Reads a length and that many bytes: false for fewer than 4 bytes left,
// a length of 0 or below, or bytes that are not all there.
bool ReadLengthPrefixed(CPageObjectArchiveReader* reader, std::vector<uint8_t>* bytes) {
  int32_t length = 0;
  if (!reader->ReadInt(&length)) return false;
  // The sign is tested first, so that the cast to size_t sees only positive lengths. The
  // comparison with the remaining bytes keeps an oversized length from reaching ReadRaw.
  if (length <= 0 || static_cast<size_t>(length) > reader->GetRemaining()) return false;
  return reader->ReadRaw(bytes, static_cast<size_t>(length));
}

// Makes `count` empty paragraphs of the block and records their insertion
// at `index`; false when they are not all in the block afterwards.
bool InsertEmptyParagraphs(CBaseBlock* block, int32_t count, uint32_t index, CUndoGroup* group) {
  if (count <= 0) return true;
  const size_t before = block->paragraphs.size();
  std::vector<std::unique_ptr<CEditParagraph>> made;
  made.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) made.push_back(std::make_unique<CEditParagraph>(block));
  RecordCommand(group, std::make_unique<CInsertParagraphsCommand>(block, std::move(made), index));
  // The size shows whether the insertion took effect: 2 paragraphs before and a count of 3 must
  // give 5. Callers index the new paragraphs right away and depend on this.
  return block->paragraphs.size() == before + static_cast<size_t>(count);
}

// The decoration objects of the block in the page's drawing order.
std::vector<CPdfiumPageObject*> LinePatternObjects(const CBaseBlock* block) {
  std::vector<std::pair<size_t, CPdfiumPageObject*>> ordered;
  const CTextEditPage* model = GetOwnerModel(block);
  const CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  for (PdfiumObjectPosition position : block->linePatterns) {
    if (!position || !position->object) continue;
    // The set is ordered by list position, which need not be the drawing order, so each object is
    // paired with its page index for the sort. Without a page the running number stands in and
    // keeps the set's order.
    ordered.emplace_back(page ? page->IndexOf(position->object) : ordered.size(), position->object);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CPdfiumPageObject*> objects;
  for (const auto& entry : ordered) objects.push_back(entry.second);
  return objects;
}

CPagePosition BlockStart(const CBaseBlock* block) {
  CPagePosition p;
  p.SetBlock(block, 0);
  p.MoveToBlockStart();
  return p;
}

CPagePosition BlockEnd(const CBaseBlock* block) {
  CPagePosition p;
  p.SetBlock(block, static_cast<int32_t>(block->paragraphs.size()) - 1);
  p.MoveToBlockEnd();
  return p;
}

// The caret at the end of paragraph `index`.
CPagePosition ParagraphEnd(const CBaseBlock* block, int32_t index) {
  CPagePosition p;
  p.SetBlock(block, index);
  p.MoveToBlockEnd();
  return p;
}

// Joins paragraph `index` with the one after it by deleting the break
// between them, then lays the block out again.
void JoinWithNext(CBaseBlock* block, int32_t index, CUndoGroup* group) {
  if (index < 0 || static_cast<size_t>(index) + 1 >= block->paragraphs.size()) return;
  const CPagePosition end = ParagraphEnd(block, index);
  CPagePosition next = end;
  // A paragraph break counts as one step for a caret, so one step on from the end of this
  // paragraph reaches the start of the next, and the range between them holds just the break.
  if (!next.MoveForwardBy(block, 1)) return;
  block->DeleteRange(group, end, next);
  block->RelayoutBlock(group);
}

}  // namespace

bool WriteBlockData(const CBaseBlock* block, std::vector<uint8_t>* output) {
  if (!block || !block->owner || !output) return false;
  CPageObjectArchiveWriter writer;
  const CDirectionVectors& v = block->owner->vectors;
  WriteTag(&writer, kDirectionTag);
  for (float value : {v.xAxis.x, v.xAxis.y, v.advance.x, v.advance.y, v.yAxis.x, v.yAxis.y}) writer.WriteFloat(value);
  WriteTag(&writer, kBlockTag);
  writer.WriteInt(static_cast<int32_t>(block->paragraphs.size()));
  for (const auto& paragraph : block->paragraphs) {
    if (!WriteParagraphRecord(&writer, paragraph.get())) return false;
  }
  if (!block->linePatterns.empty()) {
    WriteTag(&writer, kLinePatternTag);
    writer.WriteInt(static_cast<int32_t>(block->linePatterns.size()));
    for (CPdfiumPageObject* object : LinePatternObjects(block)) {
      std::unique_ptr<std::vector<uint8_t>> archive = CPageObjectRef(object).Serialize();
      if (!archive) continue;
      writer.WriteInt(static_cast<int32_t>(archive->size()));
      writer.WriteRaw(archive->data(), archive->size());
    }
  }
  *output = writer.TakeBuffer();
  return true;
}

bool ReadBaseLineDirection(const uint8_t* data, size_t size, float values[6]) {
  if (!data || !values) return false;
  CPageObjectArchiveReader reader(nullptr, data, size);
  if (!ReadTag(&reader, kDirectionTag)) return false;
  // Collected locally first, so that `values` keeps its content when the string ends before the
  // sixth float.
  float read[6] = {};
  for (float& value : read) {
    if (!reader.ReadFloat(&value)) return false;
  }
  std::copy(std::begin(read), std::end(read), values);
  return true;
}

bool ReadBlockData(CBaseBlock* block, const uint8_t* data, size_t size, CUndoGroup* group) {
  if (!block || !block->owner || !data) return false;
  CTextEditPage* model = GetOwnerModel(block);
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  if (!page) return false;
  float values[6] = {};
  if (!ReadBaseLineDirection(data, size, values)) return false;
  // A second reader is needed because ReadBaseLineDirection uses its own and does not report how
  // far it got. The tag and the six floats have just been read from the same bytes, so the results
  // are not tested again.
  CPageObjectArchiveReader reader(nullptr, data, size);
  ReadTag(&reader, kDirectionTag);
  for (float& value : values) reader.ReadFloat(&value);
  const CDirectionVectors& own = block->owner->vectors;
  // This check and the count below come before the private group is opened, so a string written
  // for another direction is refused without touching the block.
  if (!AreDirectionsSame(own.xAxis, CDirection(values[0], values[1])) ||
      !AreDirectionsSame(own.advance, CDirection(values[2], values[3])) ||
      !AreDirectionsSame(own.yAxis, CDirection(values[4], values[5]))) {
    return false;
  }
  if (!ReadTag(&reader, kBlockTag)) return false;
  int32_t count = 0;
  if (!ReadRecordCount(&reader, 4, &count)) return false;

  CPrivateUndoGroup transaction(group);
  CUndoGroup* own_group = transaction.Get();
  if (!block->paragraphs.empty()) {
    RecordCommand(own_group, std::make_unique<CRemoveParagraphsCommand>(
                                 block, 0u, static_cast<uint32_t>(block->paragraphs.size() - 1)));
    if (!block->paragraphs.empty()) return false;
  }
  if (!InsertEmptyParagraphs(block, count, 0, own_group)) return false;
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < count; ++i) {
    if (!ReadLengthPrefixed(&reader, &bytes)) return false;
    if (!ReadParagraphFromStream(block->paragraphs[static_cast<size_t>(i)].get(), bytes.data(), bytes.size(),
                                 own_group)) {
      return false;
    }
  }
  if (reader.GetRemaining() == 0) {
    transaction.Commit();
    return true;
  }

  if (!ReadTag(&reader, kLinePatternTag)) return false;
  // The count may exceed the records that follow (objects that could not
  // be archived write none); the set grows record by record, so only a
  // negative count fails.
  int32_t patterns = 0;
  if (!reader.ReadInt(&patterns) || patterns < 0) return false;
  CLinePatternSet read;
  // Counts objects placed on the page, not records: empty records and archives that do not load
  // leave it unchanged. With a count of 3 and two usable records, the loop ends when the bytes run
  // out.
  int32_t taken = 0;
  while (reader.GetRemaining() > 0 && taken < patterns) {
    // One to three bytes left cannot hold a length: a record is missing.
    int32_t length = 0;
    if (!reader.ReadInt(&length) || length < 0) return false;
    if (length == 0) continue;
    if (static_cast<size_t>(length) > reader.GetRemaining()) return false;
    if (!reader.ReadRaw(&bytes, static_cast<size_t>(length))) return false;
    std::unique_ptr<CPdfiumPageObject> object =
        CPageObjectListRef(page).LoadArchivedObject(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (!object) continue;
    CPdfiumPageObject* raw = object.get();
    // The index is taken anew for each object, which keeps their order: with 5 objects on the page
    // the first goes in at 4 and the old last one moves to 5; with 6 the second goes in at 5,
    // between those two. An empty page gives 0 rather than -1.
    const int32_t index = page->GetCount() > 0 ? static_cast<int32_t>(page->GetCount()) - 1 : 0;
    RecordCommand(own_group, std::make_unique<CInsertPageObjectCommand>(page, std::move(object), index));
    PdfiumObjectPosition position = page->Find(raw);
    if (!position) return false;
    read.insert(position);
    ++taken;
  }
  RecordCommand(own_group, std::make_unique<CSetLinePatternsCommand>(ModelReferenceOf(block), block, read));
  transaction.Commit();
  return true;
}

bool WriteParagraphsData(CBaseBlock* block, const CPagePosition& a, const CPagePosition& b,
                         std::vector<uint8_t>* output, CUndoGroup* group) {
  (void)group;
  if (!block || !output || block->paragraphs.empty()) return false;
  a.CheckValid(block);
  b.CheckValid(block);
  const bool reversed = b.IsLess(a);
  const CPagePosition& first_caret = reversed ? b : a;
  const CPagePosition& last_caret = reversed ? a : b;
  // The cut is made in a group of its own and always undone.
  CPrivateUndoGroup cut(nullptr);
  CUndoGroup* own_group = cut.Get();
  // The tail is deleted before the head. The other way round, removing text in front of last_caret
  // would shift the place it stands for before it is used.
  block->DeleteRange(own_group, last_caret, BlockEnd(block));
  block->DeleteRange(own_group, BlockStart(block), first_caret);
  block->RelayoutBlock(own_group);
  // The cut can leave empty paragraphs at either end, for example when the first caret stands at
  // the end of a paragraph and only its break is in the range. These are trimmed, while empty
  // paragraphs between filled ones are kept. The range is half-open, so first == end means that
  // nothing is left to write.
  size_t first = 0;
  size_t end = block->paragraphs.size();
  while (first < end && block->paragraphs[first]->IsEmpty()) ++first;
  while (end > first && block->paragraphs[end - 1]->IsEmpty()) --end;
  if (first == end) return false;
  CPageObjectArchiveWriter writer;
  WriteTag(&writer, kParagraphsTag);
  writer.WriteInt(static_cast<int32_t>(end - first));
  for (size_t i = first; i < end; ++i) {
    if (!WriteParagraphRecord(&writer, block->paragraphs[i].get())) return false;
  }
  *output = writer.TakeBuffer();
  return true;
}

bool ReadParagraphsData(CBaseBlock* block, CPagePosition* caret, const uint8_t* data, size_t size, CUndoGroup* group) {
  if (!block || !caret || !data) return false;
  CPageObjectArchiveReader reader(nullptr, data, size);
  if (!ReadTag(&reader, kParagraphsTag)) return false;
  int32_t count = 0;
  if (!ReadRecordCount(&reader, 4, &count) || count < 1) return false;
  caret->CheckValid(block);

  CPrivateUndoGroup transaction(group);
  CUndoGroup* own_group = transaction.Get();
  const int32_t index = caret->paragraphIndex;
  block->InsertParagraphBreak(*caret, own_group);
  // With the caret in paragraph 2 and a count of 3, the break leaves the text before the caret in
  // 2 and moves the rest to 3. The empty paragraphs then take 3 to 5 and push the rest to 6.
  if (!InsertEmptyParagraphs(block, count, static_cast<uint32_t>(index) + 1, own_group)) return false;
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < count; ++i) {
    if (!ReadLengthPrefixed(&reader, &bytes)) return false;
    if (!ReadParagraphFromStream(block->paragraphs[static_cast<size_t>(index + 1 + i)].get(), bytes.data(),
                                 bytes.size(), own_group)) {
      return false;
    }
  }
  block->RelayoutBlock(own_group);
  JoinWithNext(block, index, own_group);
  // The caret's place counted from the block's start: the join after it
  // does not move it.
  const int64_t offset = ParagraphEnd(block, index + count - 1).Distance(BlockStart(block));
  // The first join lowered the later indices by one: in the example of caret paragraph 2 and count
  // 3, the last paragraph read is now 2 + 3 - 1 = 4 and the rest is at 5. With a count of 1 both
  // joins act on paragraph 2, giving a single paragraph.
  JoinWithNext(block, index + count - 1, own_group);
  // The caret is rebuilt from its offset because the relayout in the join may regroup lines and
  // items, while the number of steps from the block's start stays the same.
  CPagePosition after = BlockStart(block);
  if (offset > 0) after.MoveForward(static_cast<uint64_t>(offset));
  after.Resolve(block);
  *caret = after;
  transaction.Commit();
  return true;
}

}  // namespace textedit
