#pragma once

// CFormFieldRecognizer: form fields found on one page laid out as a form,
// for automatic form creation. A run analyses the page's ruled grids,
// rulings and drawn marks (a grid analyser in form-field mode, in the
// page's display space), scans its text (segments, underscore runs, box
// and circle glyphs), makes text fields, combs, check boxes and radio
// buttons from cells, lone boxes, rows of boxes, free rulings and
// underscore runs, labels and names them, groups the radio buttons and
// maps the rectangles back to user space. The results are three lists in
// reading order; a record whose flags are 0 is discarded and skipped. A
// page with nothing made to be filled in gives no fields.
//
// One object serves one page and one run, on the caller's thread.

#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/table/forms/recognized_field.h"
#include "layout/table/forms/text_segment.h"
#include "layout/table/forms/text_segment_line.h"
#include "layout/table/grid/page_grid_analyzer.h"

class CPdfiumPage;
class CPdfiumPageObjects;
class CPdfiumTextObject;

class CFormFieldRecognizer {
 public:
  using FieldList = std::list<CRecognizedField>;
  using SegmentList = std::vector<const CTextSegment*>;

  // A recognizer of `page` (not owned; it must outlive the object), the
  // page's index among the document's pages (-1 when unknown).
  CFormFieldRecognizer(CPdfiumPage* page, int32_t pageIndex);
  ~CFormFieldRecognizer();
  CFormFieldRecognizer(const CFormFieldRecognizer&) = delete;
  CFormFieldRecognizer& operator=(const CFormFieldRecognizer&) = delete;

  // Runs the whole recognition with `runFlags` (bit 0x04: form XObjects
  // are not entered); always 0. Run once per object.
  int32_t Recognize(uint32_t runFlags);

  // Inserts a copy of `record` into the list of its kind in reading order
  // (text and signature fields, radio buttons, check boxes); other kinds,
  // and records beyond a list's cap, are dropped.
  void AddField(const CRecognizedField& record);
  // Puts `record` in front of the first record it lies wholly above, or
  // that it overlaps vertically and that starts further right; else at the
  // end.
  static void InsertInReadingOrder(FieldList& list, const CRecognizedField& record);

  // --- Page text ---
  // Scans the content list (the page, or a form's content) under `parent`
  // into glyph marks, underscore runs and segments: -1 when the content is
  // missing or not parsed, else 0.
  int32_t CollectPageText(CPdfiumPageObjects* content, const CPdfiumMatrix& parent);
  // Groups the segments into lines and merges touching underscore runs.
  void BuildTextLines();
  // The first line whose bottom is not below y - 3.0 (the line count when
  // there is none).
  int32_t FindLineAtOrAbove(float y) const;
  // The lines with a segment overlapping `query` (their count), the union
  // of the overlaps and those segments, top line first, left to right.
  int32_t FindSegmentsInRect(const CPdfiumRect& query, CPdfiumRect* overlap, SegmentList* found) const;
  // The text of the listed segments that lies inside `query`, trimmed;
  // it stops growing past 56 characters.
  void GetTextInRect(const CPdfiumRect& query, const SegmentList& found, CPdfiumWideString* text) const;
  // The segments of the nearest line standing on or above the stretch
  // (start x1, end x2, position y) that overlap it: their count, and their
  // mean height above it.
  int32_t MeasureTextAbove(const CRulingLine& stretch, float* meanHeight, SegmentList* found) const;

  // --- Fields ---
  // Check boxes and radio buttons from drawn marks; fields from the grids.
  void AddGridFields();
  // Text fields on the free horizontal rulings, combs from rising ticks.
  void AddRulingFields();
  // At most one text field standing on the stretch; true when added.
  bool AddFieldAboveRuling(const CRulingLine& stretch, int32_t rulingIndex, uint32_t combCount);
  // Text fields on the underscore runs; how many were added.
  uint32_t AddUnderscoreFields();

  // --- Finishing ---
  // Combs, contained fields, labels, names, radio groups, user space.
  void Finish();
  // Rows of equal, evenly spaced boxes merged into comb text fields; the
  // number of runs merged.
  int32_t MergeCombRuns(FieldList& list);
  // Labels (and signature kinds) of the text fields, then the labels of
  // the check boxes and radio buttons.
  void FindTextFieldLabels();
  // Labels right of each box of `list`, last to first; `context` carries
  // the box handled before.
  void FindBoxLabels(FieldList& list, CPdfiumRect* context);
  // Group names of the radio buttons: by grid cell, by column, by row.
  void GroupRadioButtons();

  // Appends the text of the segment's real characters first..last (last
  // -1: to the object's end).
  static void AppendText(const CTextSegment& segment, int first, int last, CPdfiumWideString* text);

  uint32_t flags = 0;
  uint32_t pageNumber = 0;
  CPdfiumPage* page = nullptr;
  CPageGridAnalyzer analyzer;
  std::list<CTextSegment> segments;
  std::vector<CTextSegmentLine> lines;
  std::list<CRulingLine> underscoreRuns;
  FieldList textFields;
  FieldList checkBoxes;
  FieldList radioButtons;
  // Set when the page shows something made to be filled in: an empty
  // ruled cell, a lone box, a comb, an underscore run. Without it (and
  // without check boxes or radio buttons) the page is plain text, whose
  // filled tables and rules make no fields.
  bool formLike = false;

 private:
  void InsertSegment(const CTextSegment& segment);
  void InsertUnderscoreRun(const CRulingLine& run);
  // The character boxes of `object` in text space mapped by `m`, measured
  // once per object.
  const std::vector<CPdfiumRect>& CharBoxes(const CPdfiumTextObject* object, const CPdfiumMatrix& m) const;
  // Whether line `k` is usable as the label line of a field at `rect`.
  bool IsUsableLabelLine(int32_t k, const CPdfiumRect& rect) const;
  // Appends the text of the segments from `from` to `to`, both included.
  void AppendSegmentsText(std::list<CTextSegment>::const_iterator from, std::list<CTextSegment>::const_iterator to,
                          CPdfiumWideString* text) const;

  // Content lists entered by the text walk, and the depth of forms.
  std::unordered_set<const CPdfiumPageObjects*> walked_;
  int walkDepth_ = 0;
  mutable std::unordered_map<const CPdfiumTextObject*, std::vector<CPdfiumRect>> charBoxes_;
};

// The comb test of two neighbouring boxes: no comb bits yet, a first gap
// of 0 to 10, a width within 4.0 of the mean (below 30), a gap within 2.0
// of the first, tops and bottoms level within 3.0 and no other label.
bool IsCombNeighbour(const CRecognizedField& previous, const CRecognizedField& record, float firstGap,
                     float meanWidth);
// Drops trailing label punctuation, everything up to the last
// punctuation mark before the last character, and leading spaces.
void CleanFieldLabel(CRecognizedField& record);
