/*
 * Collects a text run's character settings as packed 64-bit numbers and turns them into sprms in
 * one go. The setters only queue; WriteCollected does the work when the queue is full, on Apply,
 * after each setter once Apply was called, or at destruction. Runs that start from the same shared
 * list and get the same settings in the same order can take one finished list from the main
 * story's pool instead of building their own. A run whose list is not shared, or that has no pool,
 * is edited in place.
 */
#include "writers/office97/doc/builder/doc_run_properties.h"

#include <algorithm>
#include <utility>

#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/story_entries.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

// Sets the opposite of the style's value.
constexpr uint8_t kToggleOn = 0x81;

// A collected setting: the setter's slot in the top byte, its value below.
enum SettingSlot : uint64_t {
  kSetBold = 0,
  kSetColor = 2,
  kSetBackgroundColor = 3,
  kSetItalic = 4,
  kSetFontName = 7,
  kSetSpacing = 8,
  kSetFontSize = 9,
  kSetUnderline = 10,
  kSetVerticalAlign = 12,
  kSetBaselineShift = 13,
  kSetShadow = 14,
  kSetScale = 16,
};

// The value must stay below bit 56, or it would alter the slot. Font size 24 gives
// 0x0900000000000018.
constexpr uint64_t Setting(SettingSlot slot, uint64_t value) { return static_cast<uint64_t>(slot) << 56 | value; }

template <typename SprmClass>
void WriteToggle(SprmList& list, bool on, CSprmPool* pool) {
  // Off removes the sprm instead of writing a zero, which leaves the style's value in force.
  if (on) {
    AssignSprmValue<SprmClass>(list, kToggleOn, pool);
  } else {
    RemoveSprm(list, SprmClass::kCode);
  }
}

// Makes one collected setting's change of the list.
void WriteSetting(SprmList& list, uint64_t setting, CSprmPool* pool) {
  const uint64_t value = setting & ((uint64_t{1} << 56) - 1);
  switch (static_cast<SettingSlot>(setting >> 56)) {
    case kSetBold:
      WriteToggle<CSprmCFBold>(list, value != 0, pool);
      break;
    case kSetItalic:
      WriteToggle<CSprmCFItalic>(list, value != 0, pool);
      break;
    case kSetShadow:
      WriteToggle<CSprmCFShadow>(list, value != 0, pool);
      break;
    case kSetUnderline:
      if (value) {
        AssignSprmValue<CSprmCKul>(list, 1, pool);
      } else {
        RemoveSprm(list, CSprmCKul::kCode);
      }
      break;
    case kSetColor:
      // Undoes the packing of SetColor: red in the lowest byte, then green, blue and the flags.
      AssignSprm<CSprmCCv>(list, [value](auto& color) {
        color.red = static_cast<uint8_t>(value);
        color.green = static_cast<uint8_t>(value >> 8);
        color.blue = static_cast<uint8_t>(value >> 16);
        color.flags = static_cast<uint8_t>(value >> 24);
      }, pool);
      break;
    case kSetBackgroundColor:
      AssignSprmValue<CSprmCHighlight>(list, static_cast<uint8_t>(value), pool);
      break;
    case kSetFontName: {
      // One font index goes into all four font sprms, so the face does not depend on which of them
      // a reader applies to a character.
      const auto ftc = static_cast<uint16_t>(value);
      AssignSprmValue<CSprmCRgFtc0>(list, ftc, pool);
      AssignSprmValue<CSprmCRgFtc1>(list, ftc, pool);
      AssignSprmValue<CSprmCRgFtc2>(list, ftc, pool);
      AssignSprmValue<CSprmCFtcBi>(list, ftc, pool);
      break;
    }
    case kSetSpacing:
      AssignSprmValue<CSprmCDxaSpace>(list, static_cast<uint16_t>(value), pool);
      break;
    case kSetFontSize:
      AssignSprmValue<CSprmCHps>(list, static_cast<uint16_t>(value), pool);
      AssignSprmValue<CSprmCHpsKern>(list, 0, pool);
      break;
    case kSetVerticalAlign:
      AssignSprmValue<CSprmCIss>(list, static_cast<uint8_t>(value), pool);
      break;
    case kSetBaselineShift:
      // No shift is expressed by the sprm's absence, so a zero also takes back an earlier shift.
      if (value == 0) {
        RemoveSprm(list, CSprmCHpsPos::kCode);
      } else {
        AssignSprmValue<CSprmCHpsPos>(list, static_cast<uint16_t>(value), pool);
      }
      break;
    case kSetScale:
      AssignSprmValue<CSprmCCharScale>(list, static_cast<uint16_t>(value), pool);
      break;
  }
}

// Whether the setting is a run's spacing or scale, which the fitting of
// its width gives and which take many values.
bool IsFittingSetting(uint64_t setting) {
  const uint64_t slot = setting >> 56;
  return slot == kSetSpacing || slot == kSetScale;
}

// The list the settings make of `from` (`from` itself when they change
// nothing), never `from` changed in place.
std::shared_ptr<SprmList> ListWith(const std::shared_ptr<SprmList>& from, const uint64_t* settings, size_t count,
                                   CSprmPool* pool) {
  // Works on a copy because other runs may hold `from`. The room asked for covers one setting of
  // each slot: a font name can append four entries and a font size two, which is four more than
  // one per setting.
  auto to = std::make_shared<SprmList>();
  to->reserve(from->size() + count + 4);
  to->assign(from->begin(), from->end());
  for (size_t k = 0; k < count; ++k) WriteSetting(*to, settings[k], pool);
  // The entries are pointers, so this compares which sprm objects are held, not their contents.
  // Handing back `from` lets WriteCollected see that nothing changed.
  if (to->size() == from->size() && std::equal(to->begin(), to->end(), from->begin())) return from;
  return to;
}

}  // namespace

// Only an exact match counts: 255, 0, 0 gives 6, while 254, 0, 0 gives 0, the same as no
// highlight.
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

CDocRunProperties::CDocRunProperties(const std::shared_ptr<CChpxRun>& run, const std::shared_ptr<CWordFile>& file,
                                     std::shared_ptr<CFaceAnswer> faces)
    : run_(run),
      file_(file),
      sprms_(file && file->mainStory ? file->mainStory->runSprms : nullptr),
      faces_(std::move(faces)) {}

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

// Adds the special-character and picture-location sprms to the formatting ones; both belong to one
// particular run's text.
bool CDocRunProperties::IsNotInherited(const CSprm& sprm) {
  const uint16_t code = sprm.GetClassCode();
  return code == CSprmCFSpec::kCode || code == CSprmCPicLocation::kCode || IsFormattingSprm(sprm);
}

void CDocRunProperties::ClearFormatting(CChpxRun& run) {
  auto cleared = [](const std::shared_ptr<CSprm>& entry) { return entry && IsFormattingSprm(*entry); };
  if (std::any_of(run.sprms.begin(), run.sprms.end(), cleared)) std::erase_if(run.sprms.Edit(), cleared);
}

// Settings still queued are written here, so the object's end completes the run. An exception must
// not leave a destructor, hence the catch.
CDocRunProperties::~CDocRunProperties() {
  try {
    WriteCollected();
  } catch (...) {
    // Nothing can be reported from here; the run keeps what was written.
  }
}

// Also switches the mode: from here on each setter writes immediately.
void CDocRunProperties::Apply() {
  writeAtOnce_ = true;
  WriteCollected();
}

void CDocRunProperties::Collect(uint64_t setting) {
  // Emptying a full queue first keeps the index inside the array and the settings in call order,
  // so a later value for the same slot wins.
  if (collectedCount_ == kMaxCollected) WriteCollected();
  collected_[collectedCount_++] = setting;
  if (writeAtOnce_) WriteCollected();
}

void CDocRunProperties::WriteCollected() {
  // The pool keeps a set of as many settings as one run collects.
  static_assert(kMaxCollected <= CSprmPool::kMaxSetChanges);
  const size_t count = collectedCount_;
  if (count == 0) return;
  // Reset before the writing, so that settings are not applied a second time if it throws; without
  // a run they are dropped.
  collectedCount_ = 0;
  CChpxRun* run = run_.get();
  if (!run) return;
  CSprmPool* pool = sprms_.get();
  const uint64_t* settings = collected_.data();
  // A list of the run's own is changed in place.
  if (!pool || run->sprms.Shared().use_count() <= 1) {
    SprmList& list = run->sprms.Edit();
    for (size_t k = 0; k < count; ++k) WriteSetting(list, settings[k], pool);
    return;
  }
  // The run's vector, held by the run until the Share below.
  const std::shared_ptr<SprmList>& from = run->sprms.Shared();
  const CSprmPool::ListSet* set = &pool->SetPlace(from.get(), settings, count);
  // The place found may hold a set made from another list or other settings, so it is checked
  // before its list is used.
  if (!set->Is(from, settings, count)) {
    // The settings in front of the first spacing or scale (which take many
    // values) are kept as a set of their own, which runs of the same font
    // and size share; the rest is made from that set's list.
    size_t front = 0;
    while (front < count && !IsFittingSetting(settings[front])) ++front;
    // For font, size, spacing, colour, `front` is 2: the list with font and size is kept or
    // reused, and spacing and colour are then applied to it. When the first setting is a spacing
    // or scale, or none is, there is no such split and everything is made from the run's list.
    std::shared_ptr<SprmList> base = from;
    size_t made = 0;
    if (front > 0 && front < count) {
      const CSprmPool::ListSet& kept = pool->SetPlace(from.get(), settings, front);
      if (kept.Is(from, settings, front)) {
        base = kept.to;
      } else {
        base = ListWith(from, settings, front, pool);
        pool->KeepSet(from, settings, front, base);
      }
      made = front;
    }
    auto to = ListWith(base, settings + made, count - made, pool);
    set = &pool->KeepSet(from, settings, count, to);
  }
  // Taking back the list it holds is no edit.
  if (set->to != from) run->sprms.Share(set->to);
}

void CDocRunProperties::SetBold(int32_t on) {
  if (run_) Collect(Setting(kSetBold, on ? 1 : 0));
}
void CDocRunProperties::SetItalic(int32_t on) {
  if (run_) Collect(Setting(kSetItalic, on ? 1 : 0));
}
void CDocRunProperties::SetShadow(int32_t on) {
  if (run_) Collect(Setting(kSetShadow, on ? 1 : 0));
}

void CDocRunProperties::SetUnderline(int32_t kind) {
  if (run_) Collect(Setting(kSetUnderline, kind ? 1 : 0));
}

void CDocRunProperties::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (!run_) return;
  // The flags byte becomes 0xFF for any non-zero kind; the colour bytes are stored all the same.
  const uint64_t flags = kind ? 0xFF : 0x00;
  Collect(Setting(kSetColor, red | uint64_t{green} << 8 | uint64_t{blue} << 16 | flags << 24));
}

void CDocRunProperties::SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (run_) Collect(Setting(kSetBackgroundColor, HighlightIcoFromColor(kind != 0, red, green, blue)));
}

void CDocRunProperties::SetFontName(const std::wstring& name) {
  if (!run_) return;
  CFaceAnswer* faces = faces_.get();
  // Successive runs in the same face skip the font table lookup.
  if (faces && faces->known && faces->face == name) {
    Collect(Setting(kSetFontName, faces->ftc));
    return;
  }
  auto file = file_.lock();
  const uint16_t ftc = file ? file->FindOrAddFont(name) : 0;
  // Remembered only with a file object, so that the fallback index 0 is not taken for the face's
  // real one.
  if (faces && file) {
    faces->face = name;
    faces->ftc = ftc;
    faces->known = true;
  }
  Collect(Setting(kSetFontName, ftc));
}

void CDocRunProperties::SetSpacing(int32_t spacing) {
  // Narrowed to 16 bits before packing: -5 becomes 0xFFFB, whereas a sign-extended value would
  // overwrite the slot byte.
  if (run_) Collect(Setting(kSetSpacing, static_cast<uint16_t>(spacing)));
}

void CDocRunProperties::SetFontSize(int32_t size) {
  if (run_) Collect(Setting(kSetFontSize, static_cast<uint16_t>(size)));
}

void CDocRunProperties::SetVerticalAlign(int32_t position) {
  if (run_) Collect(Setting(kSetVerticalAlign, static_cast<uint8_t>(position)));
}

void CDocRunProperties::SetBaselineShift(int32_t shift) {
  if (!run_) return;
  // Limited first, so that the narrowing to 16 bits cannot change the sign; a shift of -6 is
  // stored as 0xFFFA.
  const int32_t clamped = std::clamp(shift, -kMaxBaselineShiftHalfPoints, kMaxBaselineShiftHalfPoints);
  Collect(Setting(kSetBaselineShift, static_cast<uint16_t>(static_cast<int16_t>(clamped))));
}

void CDocRunProperties::SetScale(int32_t percent) {
  if (run_) Collect(Setting(kSetScale, static_cast<uint16_t>(percent)));
}

}  // namespace doc97
