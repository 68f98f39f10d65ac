/*
 * Copies a paragraph into a byte stream and rebuilds it from one, with a plain record standing
 * between the two. Going out, the record gathers the lines, words and items and a list of the page
 * objects they use, and is then written. Coming in, the objects are first put on the page, the
 * lines are parsed, and only then is the target paragraph changed. Items name their object by its
 * place in the list, so the objects come first in the stream and their order must not change. Page
 * and paragraph changes on the way in go through undo commands.
 */
#include "textedit/layout/engine/paragraph_record.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "pdf/model/page_object_archive_read_context.h"
#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_write_context.h"
#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/layout_kind_command.h"
#include "textedit/layout/engine/paragraph_field_commands.h"
#include "textedit/layout/engine/private_undo_group.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

// These strings are part of the stream: ReadTag compares them byte for byte, so changing one makes
// data written earlier unreadable. The minimum sizes below also count their letters.
constexpr const char* kTextObjectsTag = "TextObjsData";
constexpr const char* kParagraphTag = "Paragraph";
constexpr const char* kPrivateDataTag = "ParagraphPrivateData";
constexpr const char* kLineTag = "Line";
constexpr const char* kWordTag = "Word";
constexpr const char* kWordItemTag = "WordItem";
constexpr const char* kLinePatternTag = "LinePattern";

// The least bytes of a line record ("Line" tag, two floats, a count), of
// a word ("Word" tag, a count, three floats) and of an item.
constexpr size_t kMinLineBytes = 4 + 4 + 8 + 4;
// Four bytes for the tag's length, four for its letters, four for the count and twelve for three
// floats make 24.
constexpr size_t kMinWordBytes = 4 + 4 + 4 + 12;
// Counts only the tag, its length and its eight letters, so it is a lower bound of 12 and not the
// full size of an item.
constexpr size_t kMinItemBytes = 4 + 8;

void WriteTag(CPageObjectArchiveWriter* writer, const char* tag) { writer->WriteByteString(std::string_view(tag)); }

// The order of kind, width and offset must stay the same as in ReadLinePattern, since the stream
// does not name the values.
void WriteLinePattern(CPageObjectArchiveWriter* writer, const CLinePatternItem& item) {
  WriteTag(writer, kLinePatternTag);
  writer->WriteInt(item.kind);
  writer->WriteFloat(item.width);
  writer->WriteFloat(item.offset);
}

// Reads the line pattern into `item` when its tag matches; the item keeps
// its values otherwise.
void ReadLinePattern(CPageObjectArchiveReader* reader, CLinePatternItem* item) {
  if (!ReadTag(reader, kLinePatternTag)) return;
  reader->ReadInt(&item->kind);
  reader->ReadFloat(&item->width);
  reader->ReadFloat(&item->offset);
}

// True when the item names a character range inside text object `object`.
bool IsItemInside(const CParagraphRecord::CWordItem& item, const CPdfiumPageObject* object) {
  // A null object and an object that is not text both end up as a null pointer here and are
  // refused.
  const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
  if (!text) return false;
  const int64_t count = static_cast<int64_t>(text->CountChars());
  // With five characters, 0..4 and 2..-1 are accepted, while 0..5 and 3..2 are refused. An object
  // without characters refuses every range, because first cannot be below 0 and at or above it at
  // once.
  if (item.first < 0 || item.first >= count) return false;
  return item.last == -1 || (item.last >= item.first && item.last < count);
}

}  // namespace

// Expects the length as an integer and then the letters without a terminator: for "Word", the
// number 4 and four bytes. The stored length must equal the expected one before any letters are
// read, so a damaged length never decides how much is read.
bool ReadTag(CPageObjectArchiveReader* reader, const char* tag) {
  int32_t length = 0;
  if (!reader->ReadInt(&length)) return false;
  const size_t expected = std::strlen(tag);
  if (length <= 0 || static_cast<size_t>(length) != expected || expected > reader->GetRemaining()) return false;
  std::vector<uint8_t> bytes;
  if (!reader->ReadRaw(&bytes, expected)) return false;
  return std::memcmp(bytes.data(), tag, expected) == 0;
}

// Checks a count before the caller sizes a vector by it. Three lines need at least 60 bytes, so
// with 50 left the count is refused. Zero is accepted, and count is written only on success.
bool ReadRecordCount(CPageObjectArchiveReader* reader, size_t minBytes, int32_t* count) {
  int32_t value = 0;
  if (!reader->ReadInt(&value)) return false;
  if (value < 0 || value > kMaxParagraphRecordCount) return false;
  // The product is formed in 64 bits so that it cannot wrap and pass the test; each record is
  // taken as at least four bytes even if the caller gives less.
  if (static_cast<uint64_t>(value) * std::max<size_t>(minBytes, 4) > reader->GetRemaining()) return false;
  *count = value;
  return true;
}

// --- Items, words and lines ---

void CParagraphRecord::CWordItem::Write(CPageObjectArchiveWriter* writer) const {
  WriteTag(writer, kWordItemTag);
  writer->WriteInt(objectIndex);
  writer->WriteInt(first);
  writer->WriteInt(last);
  writer->WriteFloat(reserved1);
  writer->WriteFloat(reserved2);
  WriteLinePattern(writer, underline);
  WriteLinePattern(writer, strikeThrough);
}

bool CParagraphRecord::CWordItem::Read(CPageObjectArchiveReader* reader) {
  if (!ReadTag(reader, kWordItemTag)) return false;
  objectIndex = -1;
  // A short stream leaves the index at -1: the item is then dropped.
  if (!reader->ReadInt(&objectIndex)) return false;
  if (!reader->ReadInt(&first) || !reader->ReadInt(&last)) return false;
  if (!reader->ReadFloat(&reserved1) || !reader->ReadFloat(&reserved2)) return false;
  // The patterns do not decide the result: an item whose pattern tag does not match still counts
  // as read.
  ReadLinePattern(reader, &underline);
  ReadLinePattern(reader, &strikeThrough);
  return true;
}

void CParagraphRecord::CEditWord::Write(CPageObjectArchiveWriter* writer) const {
  WriteTag(writer, kWordTag);
  writer->WriteInt(static_cast<int32_t>(items.size()));
  // The items stand between their count and the word's own values, and Read takes them in that
  // same order.
  for (const CWordItem& item : items) item.Write(writer);
  writer->WriteFloat(gapWidth);
  writer->WriteFloat(origin.x);
  writer->WriteFloat(origin.y);
}

bool CParagraphRecord::CEditWord::Read(CPageObjectArchiveReader* reader) {
  if (!ReadTag(reader, kWordTag)) return false;
  int32_t count = 0;
  if (!ReadRecordCount(reader, kMinItemBytes, &count)) return false;
  // Items are collected in a local vector and moved in at the end, so a failed read leaves the
  // word's earlier items in place.
  std::vector<CWordItem> read(static_cast<size_t>(count));
  for (CWordItem& item : read) {
    if (!item.Read(reader)) return false;
  }
  // The run's values end the record: a blob cut inside them is short.
  if (!reader->ReadFloat(&gapWidth) || !reader->ReadFloat(&origin.x) || !reader->ReadFloat(&origin.y)) return false;
  items = std::move(read);
  return true;
}

void CParagraphRecord::CEditLine::Write(CPageObjectArchiveWriter* writer) const {
  WriteTag(writer, kLineTag);
  writer->WriteFloat(value1);
  writer->WriteFloat(value2);
  writer->WriteInt(static_cast<int32_t>(words.size()));
  for (const CEditWord& word : words) word.Write(writer);
}

bool CParagraphRecord::CEditLine::Read(CPageObjectArchiveReader* reader) {
  if (!ReadTag(reader, kLineTag)) return false;
  // These two floats are the line's space before and offset to next, as FromParagraph stores them
  // and ToParagraph puts them back.
  if (!reader->ReadFloat(&value1) || !reader->ReadFloat(&value2)) return false;
  int32_t count = 0;
  if (!ReadRecordCount(reader, kMinWordBytes, &count)) return false;
  std::vector<CEditWord> read(static_cast<size_t>(count));
  for (CEditWord& word : read) {
    if (!word.Read(reader)) return false;
  }
  words = std::move(read);
  return true;
}

// --- The paragraph ---

void CParagraphRecord::FromParagraph(const CEditParagraph* paragraph) {
  // Adds to objects and lines without clearing them, so it is meant for a new record, as
  // CopyParagraphByStream uses it. Null lines and runs are left out of the copy.
  if (!paragraph) return;
  for (const auto& line : paragraph->lines) {
    if (!line) continue;
    CEditLine record;
    for (const auto& run : line->items) {
      if (!run) continue;
      CEditWord word;
      for (const CTextRunSegment& segment : run->Segments()) {
        CWordItem item;
        CPdfiumPageObject* object = segment.entry.object;
        if (object) {
          // Each object is listed once, at its first use: segments on objects A, B and A get the
          // indexes 0, 1 and 0. Without this, a shared object would be written and later inserted
          // twice.
          auto found = std::find(objects.begin(), objects.end(), object);
          if (found == objects.end()) found = objects.insert(objects.end(), object);
          item.objectIndex = static_cast<int32_t>(found - objects.begin());
        }
        item.first = segment.first;
        item.last = segment.last;
        item.underline = segment.underline;
        item.strikeThrough = segment.strikeThrough;
        word.items.push_back(item);
      }
      word.gapWidth = run->width;
      word.origin = run->GetStartPoint();
      record.words.push_back(std::move(word));
    }
    record.value1 = line->spaceBefore;
    record.value2 = line->offsetToNext;
    lines.push_back(std::move(record));
  }
  layoutKind = static_cast<int32_t>(paragraph->layoutKind);
  // The order of these five values is fixed by the stream and must match the fields array in
  // ToParagraph.
  values[0] = paragraph->spaceBefore;
  values[1] = paragraph->offsetToNext;
  values[2] = paragraph->firstLineIndent;
  values[3] = paragraph->leftIndent;
  values[4] = paragraph->rightIndent;
}

bool CParagraphRecord::Write(std::vector<uint8_t>* buffer) const {
  if (!buffer) return false;
  CPageObjectArchiveWriteContext context;
  CPageObjectArchiveWriter* writer = context.GetWriter();
  WriteTag(writer, kTextObjectsTag);
  writer->WriteInt(static_cast<int32_t>(objects.size()));
  for (const CPdfiumPageObject* object : objects) {
    // A failure here returns before the caller's buffer is touched, since the bytes are gathered
    // in the context.
    if (!context.Write(object)) return false;
  }
  // Stands between the objects and the paragraph data, at the same point where Read calls
  // AdoptReadObjects.
  context.AdoptWrittenObjects();
  WriteTag(writer, kParagraphTag);
  writer->WriteInt(static_cast<int32_t>(lines.size()));
  for (const CEditLine& line : lines) line.Write(writer);
  WriteTag(writer, kPrivateDataTag);
  writer->WriteInt(layoutKind);
  for (float value : values) writer->WriteFloat(value);
  const std::vector<uint8_t>& bytes = context.GetBuffer();
  // Appends, so whatever the buffer already held stays in front.
  buffer->insert(buffer->end(), bytes.begin(), bytes.end());
  return true;
}

// Puts the stored objects on the page while reading, and fills the record only once the lines have
// been parsed. A later failure can leave objects already inserted, which is why
// ReadParagraphFromStream passes a group of its own.
bool CParagraphRecord::Read(CPdfiumPageObjects* page, const uint8_t* data, size_t size, CUndoGroup* group) {
  if (!page || !page->GetDocument() || !data) return false;
  CPageObjectArchiveReadContext context(page, data, size);
  CPageObjectArchiveReader* reader = context.GetReader();
  if (!ReadTag(reader, kTextObjectsTag)) return false;
  int32_t count = 0;
  if (!ReadRecordCount(reader, 4, &count)) return false;
  std::vector<CPdfiumPageObject*> read;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<CPdfiumPageObject> object = context.Read();
    if (!object) return false;
    // The address is taken before ownership moves into the command; it is needed to check the
    // insertion and to fill the object list.
    CPdfiumPageObject* raw = object.get();
    // The current count as index places each object behind the existing ones, so the objects keep
    // their stored order.
    RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(object),
                                                                    static_cast<int32_t>(page->GetCount())));
    // An object the command could not put in stays the command's, and is
    // not one of the page's.
    if (page->Find(raw) == nullptr) return false;
    read.push_back(raw);
  }
  context.AdoptReadObjects();
  if (!ReadTag(reader, kParagraphTag)) return false;
  if (!ReadRecordCount(reader, kMinLineBytes, &count)) return false;
  std::vector<CEditLine> readLines(static_cast<size_t>(count));
  for (CEditLine& line : readLines) {
    if (!line.Read(reader)) return false;
  }
  // Nothing in the record changes before this point, so a failed read leaves its former objects
  // and lines.
  objects = std::move(read);
  lines = std::move(readLines);
  // The closing block is optional: when its tag does not match, layout kind and the five values
  // are zero and the read still succeeds.
  layoutKind = 0;
  std::fill(std::begin(values), std::end(values), 0.0f);
  if (ReadTag(reader, kPrivateDataTag)) {
    reader->ReadInt(&layoutKind);
    for (float& value : values) reader->ReadFloat(&value);
  }
  return true;
}

// Builds the new lines apart from the paragraph first and then swaps them in by commands, so that
// the change can be undone step by step.
bool CParagraphRecord::ToParagraph(CEditParagraph* paragraph, CUndoGroup* group) const {
  if (!paragraph) return false;
  CTextEditPage* model = GetParagraphModel(paragraph);
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  std::vector<std::unique_ptr<::textedit::CEditLine>> built;
  if (page) {
    for (const CEditLine& record : lines) {
      auto line = std::make_unique<::textedit::CEditLine>(paragraph);
      line->spaceBefore = record.value1;
      line->offsetToNext = record.value2;
      for (const CEditWord& word : record.words) {
        auto run = std::make_unique<CTextRun>();
        for (const CWordItem& item : word.items) {
          // An item with a bad index or character range is dropped alone; its word is still made,
          // possibly with no segments, and keeps its width and origin.
          if (item.objectIndex < 0 || static_cast<size_t>(item.objectIndex) >= objects.size()) continue;
          CPdfiumPageObject* object = objects[static_cast<size_t>(item.objectIndex)];
          if (!IsItemInside(item, object)) continue;
          CTextRunSegment segment;
          InitTextObjectEntry(&segment.entry, page, object);
          segment.first = item.first;
          segment.last = item.last;
          segment.underline = item.underline;
          segment.strikeThrough = item.strikeThrough;
          run->AppendSegment(segment);
        }
        run->width = word.gapWidth;
        run->startPoint = word.origin;
        line->items.push_back(std::move(run));
      }
      built.push_back(std::move(line));
    }
  }
  // Without a page nothing is built, so a record of three lines stops here with 0 against 3,
  // before the first command on the paragraph.
  if (built.size() != lines.size()) return false;

  // Removing from the back keeps the remaining indexes valid: three lines go as 2, 1, 0.
  for (size_t i = paragraph->lines.size(); i-- > 0;) {
    RecordCommand(group, std::make_unique<CRemoveLineCommand>(paragraph, static_cast<uint32_t>(i)));
  }
  for (size_t i = 0; i < built.size(); ++i) {
    // Rising indexes on the emptied paragraph make each insertion an append, so the lines keep the
    // record's order.
    RecordCommand(group,
                  std::make_unique<CInsertLineCommand>(paragraph, std::move(built[i]), static_cast<uint32_t>(i)));
  }
  RecordCommand(group, std::make_unique<CSetLayoutKindCommand>(ModelReferenceOf(paragraph), paragraph,
                                                               static_cast<uint32_t>(layoutKind)));
  const CParagraphFloatCommand::Field fields[5] = {
      CParagraphFloatCommand::kSpaceBefore, CParagraphFloatCommand::kOffsetToNext,
      CParagraphFloatCommand::kFirstLineIndent, CParagraphFloatCommand::kLeftIndent,
      CParagraphFloatCommand::kRightIndent};
  for (size_t k = 0; k < 5; ++k) {
    RecordCommand(group, std::make_unique<CParagraphFloatCommand>(paragraph, fields[k], values[k]));
  }
  // The commands return nothing that is checked here, so the line count serves as the test that
  // removals and insertions took effect.
  return paragraph->lines.size() == built.size();
}

// --- Entries ---

bool CopyParagraphByStream(const CEditParagraph* paragraph, std::vector<uint8_t>* buffer) {
  if (!paragraph) return false;
  CParagraphRecord record;
  // The record holds plain pointers to the paragraph's objects, so they must stay alive until
  // Write returns.
  record.FromParagraph(paragraph);
  return record.Write(buffer);
}

bool ReadParagraphFromStream(CEditParagraph* paragraph, const uint8_t* data, size_t size, CUndoGroup* group) {
  if (!paragraph || !data || size == 0) return false;
  CTextEditPage* model = GetParagraphModel(paragraph);
  if (!model || !model->GetPage()) return false;
  // Collects the commands of both steps apart from the caller's group. Commit is reached only when
  // reading and rebuilding both succeeded; each earlier return leaves the private group
  // uncommitted.
  CPrivateUndoGroup own(group);
  CParagraphRecord record;
  if (!record.Read(model->GetPage(), data, size, own.Get())) return false;
  if (!record.ToParagraph(paragraph, own.Get())) return false;
  own.Commit();
  return true;
}

}  // namespace textedit
