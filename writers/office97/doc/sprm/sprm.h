#pragma once

// CSprm: the in-memory form of one Word 97 property modifier (sprm): a
// 16-bit code and its operand. Every class of the five families derives
// from it; a class holds the raw sprm it came from, its class code (the
// same code again) and, in the per-code classes, a typed value whose bytes
// are the operand in the file's byte order. Modifiers are owned through
// shared references; a modifier list (the grpprl of a run or section) holds
// no empty references.
// Slots, in table order: 0 destructor, 1 deleting destructor,
// 2 ParseOperand, 3 GetPropertyType, 4 GetOperand, 5 GetSize, 6 Equals,
// 7 Dump.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace doc97 {

// One sprm as a grpprl carries it: the code, then the operand bytes (for
// a variable operand beginning with its own count).
struct RawSprm {
  uint16_t code = 0;
  std::vector<uint8_t> operand;
};

// A modifier's family; note that the numbers are not the sgc numbers.
enum PropertyType : int32_t {
  kPropertyUnknown = 0,
  kPropertyTable = 1,
  kPropertyCharacter = 2,
  kPropertyParagraph = 3,
  kPropertySection = 4,
  kPropertyPicture = 5,
};

class CSprm {
 public:
  // Slots 0, 1.
  virtual ~CSprm() = default;
  // Slot 2. Takes the value from the operand bytes.
  virtual void ParseOperand() = 0;
  // Slot 3.
  virtual PropertyType GetPropertyType() const = 0;
  // Slot 4. The code and a copy of the operand bytes (per-code classes
  // first write their value into the operand bytes).
  virtual RawSprm GetOperand();
  // Slot 5. The bytes the modifier takes in a grpprl: 2 plus the operand.
  virtual uint32_t GetSize();
  // Slot 6. False, whatever the argument (also for the object itself).
  virtual bool Equals(const CSprm& other) const;
  // Slot 7. The property type part of the dump (DumpPropertyType).
  virtual std::ostream& Dump(std::ostream& out);

  uint16_t GetRawCode() const { return raw_.code; }
  uint16_t GetClassCode() const { return classCode_; }
  // Whether Equals(*this) is known to be true without the call (false
  // where it is not known): list comparisons skip the call for an object
  // met in both lists.
  bool EqualsItself() const { return equalsItself_; }
  // What GetSize gives, known without the call (0 where it is not known).
  uint32_t GetFixedSize() const { return fixedSize_; }
  const std::vector<uint8_t>& GetOperandBytes() const { return raw_.operand; }
  // Whether WriteFixedOperand can write the operand: the classes whose
  // operand is their fixed-size value.
  bool HasFixedOperand() const { return writeFixedOperand_ != nullptr; }
  // Writes the operand bytes GetOperand would give (GetFixedSize() - 2 of
  // them) at `out`, from the value, without asking for a copy; only where
  // HasFixedOperand.
  void WriteFixedOperand(uint8_t* out) const { writeFixedOperand_(*this, out); }

 protected:
  CSprm(uint16_t code, std::vector<uint8_t> operand, uint16_t classCode);

  RawSprm raw_;
  uint16_t classCode_;
  bool equalsItself_ = false;
  uint16_t fixedSize_ = 0;
  // Set by the classes of a fixed-size value: writes its operand bytes.
  void (*writeFixedOperand_)(const CSprm& sprm, uint8_t* out) = nullptr;
};

using SprmList = std::vector<std::shared_ptr<CSprm>>;

// "{PopertyType:", the label of the modifier's property type ("Table",
// "Character", "Paragraph", "Section", "Picture", else "Unknown"), "}".
std::ostream& DumpPropertyType(const CSprm& sprm, std::ostream& out);

// "  {Value: 0x", each byte as two lower-case hexadecimal digits, "}";
// the stream is left in hexadecimal mode with the fill character '0'.
void DumpValueBytes(std::ostream& out, const uint8_t* bytes, size_t count);

// The bytes a run's CHPX takes in a page: 1 (its count byte) plus the size
// of every modifier of the list.
uint32_t GetGrpprlSize(const SprmList& modifiers);

// Same length and a[i].Equals(b[i]) at every place; two empty lists are
// equal. Equals is false for modifiers of different class codes in every
// class, which the comparison tests first.
bool EqualSprmLists(const SprmList& a, const SprmList& b);

}  // namespace doc97
