#pragma once

// CDocRunProperties: the character properties of one run record of a Word
// 97 story, written as character sprms. Every setter puts its sprm in
// place of the first of its code (or appends it), keeping one that already
// holds the value and otherwise taking the shared object of that value
// from the main story's pool; the toggles remove theirs when switched off. Fonts are entered into the document's font
// table when they are set. Strike-through is not carried.
//
// The settings are collected and written into the run together (Apply),
// giving the list the setters would have made one by one: when the run's
// text is set, when the properties are released, and at once for a
// setting made after that. A run list shared with other runs takes the
// list the main story's pool kept for the same settings of that list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

namespace doc97 {

class CWordFile;

// The farthest a run's baseline can be raised or lowered in Word 97, in
// half-points (the largest font size).
inline constexpr int32_t kMaxBaselineShiftHalfPoints = 3168;

class CSprmPool;
struct CChpxRun;
class CSprm;

// The font table index the file gave a face name last, kept by a text
// body for its runs: the runs of a paragraph mostly share a face, and a
// file answers a name it has met with the same index ever after.
struct CFaceAnswer {
  std::wstring face;
  uint16_t ftc = 0;
  bool known = false;
};

class CDocRunProperties final : public IRunProperties {
 public:
  // The setters take their sprm objects from the file's main story's pool;
  // `faces`, when given, keeps the face answered last.
  CDocRunProperties(const std::shared_ptr<CChpxRun>& run, const std::shared_ptr<CWordFile>& file,
                    std::shared_ptr<CFaceAnswer> faces = nullptr);
  // Writes what is still collected.
  ~CDocRunProperties() override;

  // Slot 0: sprmCFBold 0x81, removed when off.
  void SetBold(int32_t on) override;
  // Slot 2: sprmCCv (fAuto 0xFF with a non-zero kind).
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 3: sprmCHighlight with the colour's ico (0 when none matches).
  void SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 4: sprmCFItalic 0x81, removed when off.
  void SetItalic(int32_t on) override;
  // Slot 5: not carried.
  void SetStrike(int32_t) override {}
  // Slot 7: the four font sprms, all the face's font table index.
  void SetFontName(const std::wstring& name) override;
  // Slot 8: sprmCDxaSpace.
  void SetSpacing(int32_t spacing) override;
  // Slot 9: sprmCHps, then sprmCHpsKern 0.
  void SetFontSize(int32_t size) override;
  // Slot 10: sprmCKul 1 (single), removed when off.
  void SetUnderline(int32_t kind) override;
  // Slot 12: sprmCIss.
  void SetVerticalAlign(int32_t position) override;
  // Slot 13: sprmCHpsPos, the shift in signed half-points clamped to
  // +-kMaxBaselineShiftHalfPoints; 0 removes it.
  void SetBaselineShift(int32_t shift) override;
  // Slot 14: sprmCFShadow 0x81, removed when off.
  void SetShadow(int32_t on) override;
  // Slot 16: sprmCCharScale.
  void SetScale(int32_t percent) override;

  // Removes the sprms the setters write from the run (a new run starts
  // with a copy of the properties of the run before it).
  static void ClearFormatting(CChpxRun& run);
  // Whether the sprm is one the setters write (one ClearFormatting
  // removes): a new run started with this filter takes none of them over.
  static bool IsFormattingSprm(const CSprm& sprm);
  // What a new text run does not take over from the run before it: the
  // formatting sprms, and the marks of a special character (sprmCFSpec,
  // sprmCPicLocation), which a run behind a shape anchor would otherwise
  // carry, its text then read as special characters (wvWare dropped it).
  static bool IsNotInherited(const CSprm& sprm);

  // Writes the collected settings into the run; every later setting is
  // written at once (the run's text has been placed).
  void Apply();

 private:
  // The most settings collected before they are written.
  static constexpr size_t kMaxCollected = 16;

  // Collects one setting: the setter's slot in the top byte, its value below.
  void Collect(uint64_t setting);
  // Writes the collected settings into the run's list.
  void WriteCollected();

  // Only the first collectedCount_ hold settings.
  std::array<uint64_t, kMaxCollected> collected_;
  size_t collectedCount_ = 0;
  bool writeAtOnce_ = false;
  // Held for the properties' life, so that no setter has to lock it.
  std::shared_ptr<CChpxRun> run_;
  std::weak_ptr<CWordFile> file_;
  std::shared_ptr<CSprmPool> sprms_;
  std::shared_ptr<CFaceAnswer> faces_;
};

// The highlight ico of an exact colour (red | green << 8 | blue << 16,
// with 0xFF << 24 when `none`); 0 for any colour the table lacks.
uint8_t HighlightIcoFromColor(bool none, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace doc97
