#pragma once

// CTextEditPage: the root of the editable text model of one PDF page or
// of the content of one form XObject (both platform object holders; a
// form's model lies in form space, as its objects do). It holds one
// direction record per writing direction found on the page, the eight
// layout settings, the line separator, the page's analysers and the
// counts of blocks holding each decoration object. The model lives under
// shared ownership and keeps a weak reference to itself, from which every
// command takes the reference it holds.
//
// While a model exists its page (or form) does not delete the objects
// that edits take off it, so that commands can put them back; destroying
// the model gives the page that duty again.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_wide_string.h"
#include "textedit/analysis/edit_settings.h"
#include "textedit/layout/base/build_limits.h"
#include "textedit/layout/engine/base_line_direction.h"

class CEngineDocument;
class CPageFrameAnalyzer;
class CPageGridAnalyzer;
struct CPdfiumMatrix;
class CPdfiumPageObjects;
class CPdfiumPageObject;

namespace textedit {

class CLayoutPass;
class CWordSegmenter;

class CTextEditPage {
 public:
  static constexpr std::array<float, kEditSettingCount> kDefaultSettings = kDefaultEditSettings;

  CTextEditPage(CEngineDocument* document, CPdfiumPageObjects* page, uint32_t buildMode);
  ~CTextEditPage();
  CTextEditPage(const CTextEditPage&) = delete;
  CTextEditPage& operator=(const CTextEditPage&) = delete;

  // A model under shared ownership with its weak self reference set.
  static std::shared_ptr<CTextEditPage> Create(CEngineDocument* document, CPdfiumPageObjects* page, uint32_t buildMode);

  const std::weak_ptr<CTextEditPage>& GetWeakSelf() const { return weakSelf_; }
  void SetWeakSelf(std::weak_ptr<CTextEditPage> self) { weakSelf_ = std::move(self); }
  CEngineDocument* GetDocument() const { return document_; }
  // The platform page or the form's content.
  CPdfiumPageObjects* GetPage() const { return page_; }
  uint32_t GetBuildMode() const { return buildMode_; }
  void SetBuildMode(uint32_t mode) { buildMode_ = mode; }

  std::vector<std::unique_ptr<CBaseLineDirection>>& GetDirections() { return directions_; }
  const std::vector<std::unique_ptr<CBaseLineDirection>>& GetDirections() const { return directions_; }

  // Layout settings (edit_settings.h; defaults 0.1, 0.7, 8, 2, 1, 0.12,
  // 0.5, 0), by name or, for the host's numbered layout parameters and
  // copies of all of them, by index.
  float GetSetting(EditSetting setting) const { return settings_[SettingIndex(setting)]; }
  void SetSetting(EditSetting setting, float value) { settings_[SettingIndex(setting)] = value; }
  float GetSetting(size_t index) const { return settings_[index]; }
  void SetSetting(size_t index, float value) { settings_[index] = value; }
  float GetHorizontalDescent() const { return GetSetting(EditSetting::kHorizontalDescent); }
  float GetVerticalDescent() const { return GetSetting(EditSetting::kVerticalDescent); }
  const CPdfiumWideString& GetLineSeparator() const { return separator_; }
  void SetLineSeparator(const CPdfiumWideString& separator) { separator_ = separator; }

  const std::shared_ptr<CPageGridAnalyzer>& GetGridAnalyzer() const { return gridAnalyzer_; }
  void SetGridAnalyzer(std::shared_ptr<CPageGridAnalyzer> analyzer) { gridAnalyzer_ = std::move(analyzer); }

  const std::shared_ptr<CPageFrameAnalyzer>& GetFrameAnalyzer() const { return frameAnalyzer_; }
  void SetFrameAnalyzer(std::shared_ptr<CPageFrameAnalyzer> analyzer) { frameAnalyzer_ = std::move(analyzer); }
  CLayoutPass* GetLayoutPass() const { return layoutPass_.get(); }

  // Builds the model from the page: grid and region analysis, object
  // numbering, the text collection (`filter` picks objects; empty takes
  // all), the layout pass, spacing and indents, script positions and
  // decoration lines. Always 1; the model may stay empty. Throws
  // std::bad_weak_ptr when the model is not under shared ownership.
  int32_t Build(const std::function<bool(const CPdfiumPageObject*)>& filter);
  // The build's finishing steps over one direction: owners, line bounds,
  // spacing between lines and paragraphs, script positions, the trailing
  // space item of each paragraph, indents.
  static void FinishDirection(CTextEditPage* model, CBaseLineDirection* direction);
  static void FinishParagraph(const CPdfiumMatrix& frame, CEditParagraph* paragraph, CBaseBlock* block);
  static void ComputeParagraphIndents(CEditParagraph* paragraph);
  // True after a build that met more than kMaxBuildRulings rulings.
  bool IsCrowded() const { return crowded_; }

  // Counts the edits made to the model. Public objects made over the model
  // remember the count and refuse to act once it has moved on, since an
  // edit may have freed or moved the records they point at.
  uint64_t GetEditCount() const { return editCount_; }
  void NoteEdit() { ++editCount_; }

  // The word segmenter of the word moves; none until the host hands one.
  const std::shared_ptr<CWordSegmenter>& GetWordSegmenter() const { return wordSegmenter_; }
  void SetWordSegmenter(std::shared_ptr<CWordSegmenter> segmenter) { wordSegmenter_ = std::move(segmenter); }

  // The block and the paragraph at a page point (hit_test.h); null when
  // none is hit.
  CBaseBlock* HitTestBlock(const CPdfiumPoint& point, float tolerance);
  CEditParagraph* HitTestParagraph(const CPdfiumPoint& point, float tolerance);

  // Blocks holding each decoration object.
  std::map<CPdfiumPageObject*, int32_t>& GetLinePatternCounts() { return linePatternCounts_; }
  // Increments the object's count, or enters it with 1.
  void AddLinePatternRef(CPdfiumPageObject* object);

  // --- Page-level block operations, every change recorded in `group` ---
  // The first direction record with the same advance, x and y axes, or a
  // new one recorded at the front of the list.
  CBaseLineDirection* FindOrCreateDirection(const CDirectionVectors& vectors, CUndoGroup* group);
  // A new block with one paragraph holding `text` as one line at `origin`:
  // `placement` maps the text frame (y downwards) to the page; with a
  // substitution the text is cut into pieces fonts can draw.
  CEditParagraph* CreateTextParagraph(CUndoGroup* group, bool vertical, const CPdfiumMatrix& placement,
                                      const CPdfiumPoint& origin, CPdfiumFont* font, const CPdfiumWideString& text,
                                      CFontSubstitution* substitution, float size);
  // Deletes the paragraph's characters and removes it from its block.
  void DeleteParagraph(CUndoGroup* group, CEditParagraph* paragraph);
  // A new horizontal block holding the paragraph of a paragraph blob; null
  // (nothing recorded) for no data, no group or data that does not read.
  CEditParagraph* PasteParagraph(const uint8_t* data, size_t size, CUndoGroup* group);
  // Deletes the block's characters, removes it from its direction record
  // and drops its decoration objects.
  void DeleteBlock(CUndoGroup* group, CBaseBlock* block);
  // A new block read from a block-form string, filed under the direction
  // it names; null (nothing recorded) when it does not read.
  CBaseBlock* PasteBlock(const uint8_t* data, size_t size, CUndoGroup* group);
  // Files the block under the direction record of `vectors`; nothing when
  // it is there already.
  void MoveBlockToDirection(CBaseBlock* block, const CDirectionVectors& vectors, CUndoGroup* group);

 private:
  std::weak_ptr<CTextEditPage> weakSelf_;
  CEngineDocument* document_;
  CPdfiumPageObjects* page_;
  std::vector<std::unique_ptr<CBaseLineDirection>> directions_;
  uint32_t buildMode_;
  std::array<float, kEditSettingCount> settings_ = kDefaultSettings;
  CPdfiumWideString separator_;
  std::shared_ptr<CPageGridAnalyzer> gridAnalyzer_;
  std::shared_ptr<CPageFrameAnalyzer> frameAnalyzer_;
  std::unique_ptr<CLayoutPass> layoutPass_;
  bool crowded_ = false;
  uint64_t editCount_ = 0;
  std::map<CPdfiumPageObject*, int32_t> linePatternCounts_;
  std::shared_ptr<CWordSegmenter> wordSegmenter_;
};

}  // namespace textedit
