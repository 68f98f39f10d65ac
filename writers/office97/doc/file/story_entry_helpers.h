#pragma once

// Small operations on story entries: the fixed sprms the writer puts into
// runs (each makes a fresh sprm, puts it where the first one of its code
// stood or appends it, and returns it for the caller to set), copying run
// and page-setup properties, section page setup and extending entry texts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "writers/office97/doc/file/sprm_pool.h"
#include "writers/office97/doc/file/story_entries.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

// Revision-save identifiers the writer gives its runs.
inline constexpr uint32_t kRsidText = 0x3B16EC;
inline constexpr uint32_t kRsidAnchor = 0xAB7434;
inline constexpr uint32_t kRsidInlinePicture = 0xFA1E3B;
inline constexpr uint32_t kRsidColumnBreak = 0x8B5D42;

std::shared_ptr<CSprmCRsidText> EnsureRsidTextSprm(CChpxRun& run);
std::shared_ptr<CSprmCIdctHint> EnsureIdctHintSprm(CChpxRun& run);
std::shared_ptr<CSprmCPicLocation> EnsurePicLocationSprm(CChpxRun& run);
std::shared_ptr<CSprmCFSpec> EnsureFSpecSprm(CChpxRun& run);
std::shared_ptr<CSprmCRgLid0_80> EnsureRgLid0Sprm(CChpxRun& run);
std::shared_ptr<CSprmCRgLid1_80> EnsureRgLid1Sprm(CChpxRun& run);
std::shared_ptr<CSprmCFNoProof> EnsureFNoProofSprm(CChpxRun& run);
// Replaces the first paragraph-family 0x6412 (empty entries skipped);
// the new sprm holds dyaLine 0, fMultLinespace 1.
std::shared_ptr<CSprmPDyaLine> EnsureDyaLineSprm(CPapxRun& run);

// The list to change: a run's list counts the edit.
inline SprmList& EditableList(SprmList& list) { return list; }
inline SprmList& EditableList(CRunSprmList& list) { return list.Edit(); }

// Gives the list (a SprmList or a run's CRunSprmList, edited only when it
// changes) the sprm of the class with the value `set` makes from the
// class's initial value, where the first sprm of its code stood or at the
// end. An entry that already is of the class with that value is kept, so
// runs that start from their predecessor's sprms share the objects of the
// properties they keep; otherwise the pool's object of that value (a
// fresh sprm without a pool) takes its place. The list reads the same
// either way.
//
// A run's list given a pool changes by the pool's kept steps: the list
// one run's change made of a shared list is taken as it is by every run
// making the same change of that list, and a list made so is never
// changed in place (an edit gives the run a copy first).
template <typename SprmClass, typename Setter, typename List>
void AssignSprm(List& list, const Setter& set, CSprmPool* pool = nullptr) {
  using Value = typename SprmClass::ValueType;
  Value wanted = SprmClass::Initial();
  set(wanted);
  auto make = [&]() -> std::shared_ptr<CSprm> {
    if (pool) return pool->template GetValue<SprmClass>(wanted);
    auto fresh = std::make_shared<SprmClass>();
    fresh->value = wanted;
    return fresh;
  };
  // The first entry of the class's code, or the list's size.
  auto find = [](const SprmList& held) {
    size_t k = 0;
    while (k < held.size() && !(held[k] && held[k]->GetClassCode() == SprmClass::kCode)) ++k;
    return k;
  };
  auto holdsWanted = [&wanted](const SprmList& held, size_t k) {
    if (k >= held.size()) return false;
    const CSprm& sprm = *held[k];
    return typeid(sprm) == typeid(SprmClass) && static_cast<const SprmClass&>(sprm).value == wanted;
  };
  if constexpr (std::is_same_v<List, CRunSprmList> && kSprmValueIsKey<Value>) {
    // A list held elsewhere too is not changed in place: its change is
    // the pool's kept one, made here the first time.
    if (pool && list.Shared().use_count() > 1) {
      const uint64_t key = SprmValueKey(wanted);
      const size_t change = CSprmPool::ChangeOf<SprmClass>();
      const std::shared_ptr<SprmList>& from = list.Shared();
      const CSprmPool::ListStep* step = &pool->StepPlace(from.get(), change, key);
      if (!step->Is(from, change, key)) {
        const SprmList& held = list;
        const size_t k = find(held);
        std::shared_ptr<SprmList> to = from;
        if (!holdsWanted(held, k)) {
          to = std::make_shared<SprmList>();
          to->reserve(held.size() + 1);
          to->assign(held.begin(), held.end());
          if (k < held.size()) {
            (*to)[k] = make();
          } else {
            to->push_back(make());
          }
        }
        CSprmPool::ListStep& kept = pool->PlaceToKeep(from.get(), change, key);
        CSprmPool::Keep(kept, from, change, key, std::move(to));
        step = &kept;
      }
      // Taking back the list it holds is no edit.
      if (step->to != from) list.Share(step->to);
      return;
    }
  }
  const SprmList& held = list;
  const size_t k = find(held);
  if (holdsWanted(held, k)) return;
  if (k < held.size()) {
    EditableList(list)[k] = make();
  } else {
    EditableList(list).push_back(make());
  }
}
template <typename SprmClass, typename Value, typename List>
void AssignSprmValue(List& list, const Value& value, CSprmPool* pool = nullptr) {
  AssignSprm<SprmClass>(list, [&value](auto& held) { held = value; }, pool);
}

// Runs `change` (changes of the run's list through AssignSprm) once per
// shared list: a list held elsewhere too becomes the list the pool kept
// for the same change numbered `what` with `value` of that list, made by
// `change` the first time. Without a pool, or for a list of the run's
// own, `change` runs.
template <typename Change>
void ChangeRunSprms(CRunSprmList& list, CSprmPool* pool, size_t what, uint64_t value, const Change& change) {
  if (!pool || list.Shared().use_count() <= 1) {
    change();
    return;
  }
  const std::shared_ptr<SprmList> from = list.Shared();
  const CSprmPool::ListStep& step = pool->StepPlace(from.get(), what, value);
  if (step.Is(from, what, value)) {
    if (step.to != from) list.Share(step.to);
    return;
  }
  change();
  CSprmPool::Keep(pool->PlaceToKeep(from.get(), what, value), from, what, value, list.Shared());
}

// Appends the source's sprms (the same objects) behind the target's.
void CopyCharacterSprms(const CChpxRun& source, CChpxRun& target);
// Appends the source section's page-setup sprms (the same objects).
void CopyPageSetupSprms(const CTextSection& source, CTextSection& target);
// The same with fresh sprms of equal value, so that a later page-setup
// change of the target leaves the source's pages as they were.
void ClonePageSetupSprms(const CTextSection& source, CTextSection& target);
bool IsPageSetupCode(uint16_t code);

template <typename Entry>
void AppendEntryText(Entry& entry, const WideText& text) {
  entry.text += text;
}

// The section's sprm of the class's code, or a new one of value 0, put in
// front of the others (atFront) or behind them.
template <typename SprmClass>
std::shared_ptr<SprmClass> GetOrAddSectionSprm(CTextSection& section, bool atFront) {
  for (auto& sprm : section.sprms) {
    if (sprm && sprm->GetClassCode() == SprmClass::kCode) {
      if (auto typed = std::dynamic_pointer_cast<SprmClass>(sprm)) return typed;
      auto fresh = std::make_shared<SprmClass>();
      sprm = fresh;
      return fresh;
    }
  }
  auto fresh = std::make_shared<SprmClass>();
  if (atFront) {
    section.sprms.insert(section.sprms.begin(), fresh);
  } else {
    section.sprms.push_back(fresh);
  }
  return fresh;
}

// A new sprmSBkc of value 0 in the place of the first one, or put in front
// (atFront) or behind.
std::shared_ptr<CSprmSBkc> ResetSectionBreakKind(CTextSection& section, bool atFront);
// The ten page-setup sprms with their A4 defaults, in table order.
void ApplyDefaultPageSetup(CTextSection& section);

}  // namespace doc97
