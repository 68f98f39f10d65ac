/*
 * Edits the sprm lists of runs and sections, mostly by putting a fresh object into a slot, so that
 * other lists holding the old object keep their value. Run lists are reached through Edit, section
 * lists directly. The two page-setup copies choose by one code table. ApplyDefaultPageSetup
 * differs, as it writes into sprms the section already has.
 */
#include "writers/office97/doc/file/story_entry_helpers.h"

#include <algorithm>
#include <array>

#include "writers/office97/doc/sprm/sprm_factories.h"

namespace doc97 {

namespace {

// Only the first entry with the code is replaced, so its position stays and a later duplicate
// remains.
template <typename SprmClass>
std::shared_ptr<SprmClass> EnsureCharacterSprm(CChpxRun& run) {
  auto fresh = std::make_shared<SprmClass>();
  SprmList& list = run.sprms.Edit();
  for (auto& sprm : list) {
    if (sprm && sprm->GetClassCode() == SprmClass::kCode) {
      sprm = fresh;
      return fresh;
    }
  }
  list.push_back(fresh);
  return fresh;
}

constexpr std::array<uint16_t, 11> kPageSetupCodes = {0xB017, 0xB018, 0xB01F, 0xB020, 0xB021, 0xB022,
                                                      0xB025, 0x900C, 0x9023, 0x9024, 0x5033};

}  // namespace

std::shared_ptr<CSprmCRsidText> EnsureRsidTextSprm(CChpxRun& run) { return EnsureCharacterSprm<CSprmCRsidText>(run); }
std::shared_ptr<CSprmCIdctHint> EnsureIdctHintSprm(CChpxRun& run) { return EnsureCharacterSprm<CSprmCIdctHint>(run); }
std::shared_ptr<CSprmCPicLocation> EnsurePicLocationSprm(CChpxRun& run) {
  return EnsureCharacterSprm<CSprmCPicLocation>(run);
}
std::shared_ptr<CSprmCFSpec> EnsureFSpecSprm(CChpxRun& run) { return EnsureCharacterSprm<CSprmCFSpec>(run); }
std::shared_ptr<CSprmCRgLid0_80> EnsureRgLid0Sprm(CChpxRun& run) { return EnsureCharacterSprm<CSprmCRgLid0_80>(run); }
std::shared_ptr<CSprmCRgLid1_80> EnsureRgLid1Sprm(CChpxRun& run) { return EnsureCharacterSprm<CSprmCRgLid1_80>(run); }
std::shared_ptr<CSprmCFNoProof> EnsureFNoProofSprm(CChpxRun& run) { return EnsureCharacterSprm<CSprmCFNoProof>(run); }

std::shared_ptr<CSprmPDyaLine> EnsureDyaLineSprm(CPapxRun& run) {
  auto fresh = std::make_shared<CSprmPDyaLine>();
  fresh->value = Lspd{0, 1};
  SprmList& list = run.sprms.Edit();
  for (auto& sprm : list) {
    if (sprm && sprm->GetPropertyType() == kPropertyParagraph && sprm->GetClassCode() == CSprmPDyaLine::kCode) {
      sprm = fresh;
      return fresh;
    }
  }
  list.push_back(fresh);
  return fresh;
}

void CopyCharacterSprms(const CChpxRun& source, CChpxRun& target) {
  // Inserting a vector's own range into itself is undefined, so a self-copy reads from a separate
  // list: [A, B] becomes [A, B, A, B].
  if (&source == &target) {
    const SprmList copy = source.sprms;
    SprmList& list = target.sprms.Edit();
    list.insert(list.end(), copy.begin(), copy.end());
    return;
  }
  // Edit comes before the source's iterators are taken: two runs can hold one shared list, and the
  // target then gets a copy while the source keeps the old one.
  SprmList& list = target.sprms.Edit();
  list.insert(list.end(), source.sprms.begin(), source.sprms.end());
}

bool IsPageSetupCode(uint16_t code) {
  return std::find(kPageSetupCodes.begin(), kPageSetupCodes.end(), code) != kPageSetupCodes.end();
}

void CopyPageSetupSprms(const CTextSection& source, CTextSection& target) {
  // The separate copy lets source and target be the same section. Entries the target already has
  // are not replaced, so a code can then appear twice.
  const SprmList copy = source.sprms;
  for (const auto& sprm : copy) {
    if (sprm && IsPageSetupCode(sprm->GetClassCode())) target.sprms.push_back(sprm);
  }
}

void ClonePageSetupSprms(const CTextSection& source, CTextSection& target) {
  const SprmList copy = source.sprms;
  for (const auto& sprm : copy) {
    if (!sprm || !IsPageSetupCode(sprm->GetClassCode())) continue;
    if (auto fresh = CreateSectionSprm(sprm->GetOperand())) target.sprms.push_back(fresh);
  }
}

// The old object is not written to, so another section holding it keeps its break kind.
std::shared_ptr<CSprmSBkc> ResetSectionBreakKind(CTextSection& section, bool atFront) {
  auto fresh = std::make_shared<CSprmSBkc>();
  for (auto& sprm : section.sprms) {
    if (sprm && sprm->GetClassCode() == CSprmSBkc::kCode) {
      sprm = fresh;
      return fresh;
    }
  }
  if (atFront) {
    section.sprms.insert(section.sprms.begin(), fresh);
  } else {
    section.sprms.push_back(fresh);
  }
  return fresh;
}

void ApplyDefaultPageSetup(CTextSection& section) {
  // Measures are in twips, 1440 to the inch: 11906 / 1440 is about 8.27 inches, or 210 mm. A sprm
  // already present is changed in place, which shows in every section sharing that object.
  GetOrAddSectionSprm<CSprmSXaPage>(section, false)->value = 11906;
  GetOrAddSectionSprm<CSprmSYaPage>(section, false)->value = 16838;
  GetOrAddSectionSprm<CSprmSDxaLeft>(section, false)->value = 1800;
  GetOrAddSectionSprm<CSprmSDxaRight>(section, false)->value = 1800;
  GetOrAddSectionSprm<CSprmSDyaTop>(section, false)->value = 1440;
  GetOrAddSectionSprm<CSprmSDyaBottom>(section, false)->value = 1440;
  GetOrAddSectionSprm<CSprmSDzaGutter>(section, false)->value = 0;
  GetOrAddSectionSprm<CSprmSDyaHdrTop>(section, false)->value = 851;
  GetOrAddSectionSprm<CSprmSDyaHdrBottom>(section, false)->value = 992;
  GetOrAddSectionSprm<CSprmSDxaColumns>(section, false)->value = 0;
}

}  // namespace doc97
