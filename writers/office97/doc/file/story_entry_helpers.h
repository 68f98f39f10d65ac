#pragma once

// Small operations on story entries: the fixed sprms the writer puts into
// runs (each makes a fresh sprm, puts it where the first one of its code
// stood or appends it, and returns it for the caller to set), copying run
// and page-setup properties, section page setup and extending entry texts.

#include <cstddef>
#include <cstdint>
#include <memory>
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
template <typename SprmClass, typename Setter, typename List>
void AssignSprm(List& list, const Setter& set, CSprmPool* pool = nullptr) {
  typename SprmClass::ValueType wanted = SprmClass::Initial();
  set(wanted);
  auto make = [&]() -> std::shared_ptr<CSprm> {
    if (pool) return pool->template GetValue<SprmClass>(wanted);
    auto fresh = std::make_shared<SprmClass>();
    fresh->value = wanted;
    return fresh;
  };
  const SprmList& held = list;
  for (size_t k = 0; k < held.size(); ++k) {
    const auto& entry = held[k];
    if (!entry || entry->GetClassCode() != SprmClass::kCode) continue;
    const CSprm& sprm = *entry;
    if (typeid(sprm) == typeid(SprmClass) && static_cast<const SprmClass&>(sprm).value == wanted) return;
    EditableList(list)[k] = make();
    return;
  }
  EditableList(list).push_back(make());
}
template <typename SprmClass, typename Value, typename List>
void AssignSprmValue(List& list, const Value& value, CSprmPool* pool = nullptr) {
  AssignSprm<SprmClass>(list, [&value](auto& held) { held = value; }, pool);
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
