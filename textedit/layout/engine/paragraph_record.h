#pragma once

// CParagraphRecord: a paragraph flattened for copying and restoring as a
// self-contained byte blob. The record lists the text objects the
// paragraph's segments name (each once, in order of first use), its lines
// with their words and the items (segments) of each word, and the
// paragraph's layout kind and five format values.
//
// The blob: "TextObjsData", the object count N and N page-object records
// (CPageObjectArchiveWriteContext; the reader adopts where the writer
// adopted, after the last object); "Paragraph", the line count and the
// lines ("Line", two floats, the word count, the words: "Word", the item
// count, the items: "WordItem", object index, first and last character,
// two floats written as 0, twice "LinePattern" with kind and two floats;
// then the word's gap width and origin); "ParagraphPrivateData", the
// layout kind and the five values. Integers and floats are 4 bytes
// little-endian, tags a length and that many bytes.
//
// A paragraph without lines is carried by its format values alone (N = 0).
// Counts read from a blob are checked against the bytes left (each record
// takes at least 4) and a cap before anything is allocated; a negative
// count fails. Rebuilding drops items whose object index or character
// range lies outside their object, and records every change of the
// paragraph in the caller's undo group.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/engine/text_run.h"

class CPageObjectArchiveReader;
class CPageObjectArchiveWriter;
class CPdfiumPageObjects;
class CPdfiumPageObject;

namespace textedit {

class CEditParagraph;
class CUndoGroup;

class CParagraphRecord {
 public:
  // One segment of a word.
  struct CWordItem {
    int32_t objectIndex = -1;
    int32_t first = -1;
    int32_t last = -1;
    // Carried as 0: the segment's rise and shift are not kept.
    float reserved1 = 0.0f;
    float reserved2 = 0.0f;
    CLinePatternItem underline;
    CLinePatternItem strikeThrough;

    void Write(CPageObjectArchiveWriter* writer) const;
    bool Read(CPageObjectArchiveReader* reader);
  };

  // One run of a line: its gap width, its start point and its segments.
  struct CEditWord {
    float gapWidth = 0.0f;
    CPdfiumPoint origin;
    std::vector<CWordItem> items;

    void Write(CPageObjectArchiveWriter* writer) const;
    bool Read(CPageObjectArchiveReader* reader);
  };

  // One line: its space before and offset to next, and its runs.
  struct CEditLine {
    float value1 = 0.0f;
    float value2 = 0.0f;
    std::vector<CEditWord> words;

    void Write(CPageObjectArchiveWriter* writer) const;
    bool Read(CPageObjectArchiveReader* reader);
  };

  // Fills the record from a live paragraph; nothing for null.
  void FromParagraph(const CEditParagraph* paragraph);
  // Appends the blob to `buffer`; false, with the buffer untouched, when a
  // text object cannot be archived.
  bool Write(std::vector<uint8_t>* buffer) const;
  // Parses a blob, inserting the text objects it carries at the end of
  // `page`'s object list, each through a command recorded in `group`.
  // False for no page, a page without document, or data that does not
  // read whole; the objects then stay recorded for the caller to revert.
  bool Read(CPdfiumPageObjects* page, const uint8_t* data, size_t size, CUndoGroup* group);
  // Replaces the paragraph's lines and format values through recorded
  // commands; false (nothing changed) for no paragraph, or when a line
  // record cannot become a line.
  bool ToParagraph(CEditParagraph* paragraph, CUndoGroup* group) const;

  int32_t layoutKind = 0;
  float values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<CPdfiumPageObject*> objects;
  std::vector<CEditLine> lines;
};

// The largest count a blob may declare for its objects, lines, words or
// items.
inline constexpr int32_t kMaxParagraphRecordCount = 1 << 20;

// Reads a count: false for fewer than 4 bytes left, a negative value, a
// value above kMaxParagraphRecordCount, or more records than the bytes
// left can hold at `minBytes` each.
bool ReadRecordCount(CPageObjectArchiveReader* reader, size_t minBytes, int32_t* count);
// Reads a tag and compares it with `tag`.
bool ReadTag(CPageObjectArchiveReader* reader, const char* tag);

// A paragraph as a blob appended to `buffer`; false when it cannot be
// written.
bool CopyParagraphByStream(const CEditParagraph* paragraph, std::vector<uint8_t>* buffer);
// Reads a blob into the paragraph (whose block must lead to a page model
// with a page). Every change is recorded in a group of its own, moved
// into `group` on success and reverted and dropped on failure, so a
// failed read leaves the page, the model and `group` as they were.
bool ReadParagraphFromStream(CEditParagraph* paragraph, const uint8_t* data, size_t size, CUndoGroup* group);

}  // namespace textedit
