#include "writers/office97/doc/builder/doc_run_properties.h"

#include <algorithm>

#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/story_entries.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

// Sets the opposite of the style's value.
constexpr uint8_t kToggleOn = 0x81;

// The pool's numbers of the two changes made of several sprms at once.
struct CFontChange {};
struct CSizeChange {};

template <typename SprmClass>
void SetToggle(CChpxRun* run, int32_t on, CSprmPool* pool) {
  if (!run) return;
  if (on) {
    AssignSprmValue<SprmClass>(run->sprms, kToggleOn, pool);
  } else {
    if (FindSprm(run->sprms, SprmClass::kCode)) RemoveSprm(run->sprms.Edit(), SprmClass::kCode);
  }
}

}  // namespace

uint8_t HighlightIcoFromColor(bool none, uint8_t red, uint8_t green, uint8_t blue) {
  if (none) return 0;
  struct Entry {
    uint8_t red, green, blue, ico;
  };
  static const Entry kTable[] = {
      {0, 0, 0, 1},       {0, 0, 255, 2},     {0, 255, 255, 3},   {0, 255, 0, 4},     {255, 0, 255, 5},   {255, 0, 0, 6},
      {255, 255, 0, 7},   {255, 255, 255, 8}, {0, 0, 128, 9},     {0, 128, 128, 10},  {0, 128, 0, 11},    {128, 0, 128, 12},
      {128, 0, 0, 13},    {128, 128, 0, 14},  {128, 128, 128, 15}, {152, 152, 152, 16},
  };
  for (const Entry& entry : kTable) {
    if (entry.red == red && entry.green == green && entry.blue == blue) return entry.ico;
  }
  return 0;
}

CDocRunProperties::CDocRunProperties(const std::shared_ptr<CChpxRun>& run, const std::shared_ptr<CWordFile>& file)
    : run_(run), file_(file), sprms_(file && file->mainStory ? file->mainStory->runSprms : nullptr) {}

// The codes the setters write.
bool CDocRunProperties::IsFormattingSprm(const CSprm& sprm) {
  switch (sprm.GetClassCode()) {
    case CSprmCFBold::kCode:
    case CSprmCFItalic::kCode:
    case CSprmCFShadow::kCode:
    case CSprmCKul::kCode:
    case CSprmCCv::kCode:
    case CSprmCHighlight::kCode:
    case CSprmCRgFtc0::kCode:
    case CSprmCRgFtc1::kCode:
    case CSprmCRgFtc2::kCode:
    case CSprmCFtcBi::kCode:
    case CSprmCDxaSpace::kCode:
    case CSprmCHps::kCode:
    case CSprmCHpsKern::kCode:
    case CSprmCIss::kCode:
    case CSprmCCharScale::kCode:
    case CSprmCHpsPos::kCode:
      return true;
    default:
      return false;
  }
}

void CDocRunProperties::ClearFormatting(CChpxRun& run) {
  auto cleared = [](const std::shared_ptr<CSprm>& entry) { return entry && IsFormattingSprm(*entry); };
  if (std::any_of(run.sprms.begin(), run.sprms.end(), cleared)) std::erase_if(run.sprms.Edit(), cleared);
}

void CDocRunProperties::SetBold(int32_t on) { SetToggle<CSprmCFBold>(run_.get(), on, sprms_.get()); }
void CDocRunProperties::SetItalic(int32_t on) { SetToggle<CSprmCFItalic>(run_.get(), on, sprms_.get()); }
void CDocRunProperties::SetShadow(int32_t on) { SetToggle<CSprmCFShadow>(run_.get(), on, sprms_.get()); }

void CDocRunProperties::SetUnderline(int32_t kind) {
  CChpxRun* run = run_.get();
  if (!run) return;
  if (kind) {
    AssignSprmValue<CSprmCKul>(run->sprms, 1, sprms_.get());
  } else {
    if (FindSprm(run->sprms, CSprmCKul::kCode)) RemoveSprm(run->sprms.Edit(), CSprmCKul::kCode);
  }
}

void CDocRunProperties::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  CChpxRun* run = run_.get();
  if (!run) return;
  AssignSprm<CSprmCCv>(run->sprms, [&](auto& value) {
    value.red = red;
    value.green = green;
    value.blue = blue;
    value.flags = kind ? 0xFF : 0x00;
  }, sprms_.get());
}

void CDocRunProperties::SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  CChpxRun* run = run_.get();
  if (!run) return;
  AssignSprmValue<CSprmCHighlight>(run->sprms, HighlightIcoFromColor(kind != 0, red, green, blue), sprms_.get());
}

void CDocRunProperties::SetFontName(const std::wstring& name) {
  CChpxRun* run = run_.get();
  if (!run) return;
  auto file = file_.lock();
  const uint16_t ftc = file ? file->FindOrAddFont(name) : 0;
  CSprmPool* pool = sprms_.get();
  ChangeRunSprms(run->sprms, pool, CSprmPool::ChangeOf<CFontChange>(), ftc, [&] {
    AssignSprmValue<CSprmCRgFtc0>(run->sprms, ftc, pool);
    AssignSprmValue<CSprmCRgFtc1>(run->sprms, ftc, pool);
    AssignSprmValue<CSprmCRgFtc2>(run->sprms, ftc, pool);
    AssignSprmValue<CSprmCFtcBi>(run->sprms, ftc, pool);
  });
}

void CDocRunProperties::SetSpacing(int32_t spacing) {
  CChpxRun* run = run_.get();
  if (!run) return;
  AssignSprmValue<CSprmCDxaSpace>(run->sprms, static_cast<uint16_t>(spacing), sprms_.get());
}

void CDocRunProperties::SetFontSize(int32_t size) {
  CChpxRun* run = run_.get();
  if (!run) return;
  CSprmPool* pool = sprms_.get();
  const auto hps = static_cast<uint16_t>(size);
  ChangeRunSprms(run->sprms, pool, CSprmPool::ChangeOf<CSizeChange>(), hps, [&] {
    AssignSprmValue<CSprmCHps>(run->sprms, hps, pool);
    AssignSprmValue<CSprmCHpsKern>(run->sprms, 0, pool);
  });
}

void CDocRunProperties::SetVerticalAlign(int32_t position) {
  CChpxRun* run = run_.get();
  if (!run) return;
  AssignSprmValue<CSprmCIss>(run->sprms, static_cast<uint8_t>(position), sprms_.get());
}

void CDocRunProperties::SetBaselineShift(int32_t shift) {
  CChpxRun* run = run_.get();
  if (!run) return;
  if (shift == 0) {
    if (FindSprm(run->sprms, CSprmCHpsPos::kCode)) RemoveSprm(run->sprms.Edit(), CSprmCHpsPos::kCode);
    return;
  }
  const int32_t clamped = std::clamp(shift, -kMaxBaselineShiftHalfPoints, kMaxBaselineShiftHalfPoints);
  AssignSprmValue<CSprmCHpsPos>(run->sprms, static_cast<uint16_t>(static_cast<int16_t>(clamped)), sprms_.get());
}

void CDocRunProperties::SetScale(int32_t percent) {
  CChpxRun* run = run_.get();
  if (!run) return;
  AssignSprmValue<CSprmCCharScale>(run->sprms, static_cast<uint16_t>(percent), sprms_.get());
}

}  // namespace doc97
