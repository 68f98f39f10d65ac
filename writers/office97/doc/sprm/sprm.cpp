/*
 * Gives modifiers their default behaviour and dumps, measures and compares them. The list helpers
 * use what an object states about itself first, and call GetSize or Equals only where that leaves
 * the answer open.
 */
#include "writers/office97/doc/sprm/sprm.h"

#include <iomanip>
#include <utility>

namespace doc97 {

CSprm::CSprm(uint16_t code, std::vector<uint8_t> operand, uint16_t classCode)
    : raw_{code, std::move(operand)}, classCode_(classCode) {}

RawSprm CSprm::GetOperand() { return raw_; }

uint32_t CSprm::GetSize() { return 2 + static_cast<uint32_t>(raw_.operand.size()); }

bool CSprm::Equals(const CSprm&) const { return false; }

std::ostream& CSprm::Dump(std::ostream& out) { return DumpPropertyType(*this, out); }

std::ostream& DumpPropertyType(const CSprm& sprm, std::ostream& out) {
  const char* label = "Unknown";
  switch (sprm.GetPropertyType()) {
    case kPropertyTable: label = "Table"; break;
    case kPropertyCharacter: label = "Character"; break;
    case kPropertyParagraph: label = "Paragraph"; break;
    case kPropertySection: label = "Section"; break;
    case kPropertyPicture: label = "Picture"; break;
    default: break;
  }
  return out << "{PopertyType:" << label << "}";
}

void DumpValueBytes(std::ostream& out, const uint8_t* bytes, size_t count) {
  out << "  {Value: 0x";
  out << std::hex << std::setfill('0');
  // setw holds for one output only, and the cast prints a number, not a character: 10 gives 0a.
  for (size_t k = 0; k < count; ++k) out << std::setw(2) << static_cast<unsigned>(bytes[k]);
  out << "}";
}

uint32_t GetGrpprlSize(const SprmList& modifiers) {
  uint32_t size = 1;
  for (const auto& sprm : modifiers) {
    const uint32_t fixed = sprm->GetFixedSize();
    // A fixed size of 0 means not known; sizes 3 and 4 give 1 + 3 + 4 = 8.
    size += fixed ? fixed : sprm->GetSize();
  }
  return size;
}

bool EqualSprmLists(const SprmList& a, const SprmList& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    // Modifiers of different codes are never equal; the code is read
    // without a call.
    if (a[k] == b[k] && a[k]->EqualsItself()) continue;
    // A shared object also comes here when its EqualsItself is false, so a list holding a modifier
    // whose Equals is false differs even from itself.
    if (a[k]->GetClassCode() != b[k]->GetClassCode() || !a[k]->Equals(*b[k])) return false;
  }
  return true;
}

}  // namespace doc97
