#pragma once

// The per-code modifier classes, as three class templates over a family
// base, a code and a value kind. The generated header sprm_classes.h names
// one alias per code (CSprmCFBold = CFixedSprm<CCharacterSprm, 0x0835,
// uint8_t>), so every code has a class of its own.
//
// Family rules: the character, section and table families take an operand
// of exactly the value's size (or none); the paragraph and picture
// families take at most that many bytes and keep the rest of the value.
// Only the character family compares values. Picture classes derive from
// CSprm directly and dump the property type part alone.

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <ostream>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/doc/sprm/character_sprm.h"
#include "writers/office97/doc/sprm/paragraph_sprm.h"
#include "writers/office97/doc/sprm/section_sprm.h"
#include "writers/office97/doc/sprm/sprm.h"
#include "writers/office97/doc/sprm/sprm_values.h"
#include "writers/office97/doc/sprm/table_operands.h"
#include "writers/office97/doc/sprm/table_sprm.h"

namespace doc97 {

// What the per-code classes of a family share.
template <typename Family>
struct SprmFamily;
template <>
struct SprmFamily<CCharacterSprm> {
  static constexpr PropertyType kType = kPropertyCharacter;
  static constexpr bool kExactLength = true;
  static constexpr bool kComparesValue = true;
  static constexpr bool kDumpsValue = true;
};
template <>
struct SprmFamily<CParagraphSprm> {
  static constexpr PropertyType kType = kPropertyParagraph;
  static constexpr bool kExactLength = false;
  static constexpr bool kComparesValue = false;
  static constexpr bool kDumpsValue = true;
};
template <>
struct SprmFamily<CSectionSprm> {
  static constexpr PropertyType kType = kPropertySection;
  static constexpr bool kExactLength = true;
  static constexpr bool kComparesValue = false;
  static constexpr bool kDumpsValue = true;
};
template <>
struct SprmFamily<CTableSprm> {
  static constexpr PropertyType kType = kPropertyTable;
  static constexpr bool kExactLength = true;
  static constexpr bool kComparesValue = false;
  static constexpr bool kDumpsValue = true;
};
// The picture classes.
template <>
struct SprmFamily<CSprm> {
  static constexpr PropertyType kType = kPropertyPicture;
  static constexpr bool kExactLength = false;
  static constexpr bool kComparesValue = false;
  static constexpr bool kDumpsValue = false;
};

// The operand bytes of a new object's value; none (a zero value) unless
// sprm_classes.h names some for the code.
template <uint16_t Code>
struct SprmInitialValue {
  static constexpr const uint8_t* kBytes = nullptr;
  static constexpr size_t kLength = 0;
};

// The base that lets a family base be constructed by the templates.
template <typename Family>
class CSprmOf : public Family {
 protected:
  CSprmOf(uint16_t code, std::vector<uint8_t> operand) : Family(code, std::move(operand)) {}
};
template <>
class CSprmOf<CSprm> : public CSprm {
 protected:
  CSprmOf(uint16_t code, std::vector<uint8_t> operand) : CSprm(code, std::move(operand), code) {}
};

// A class with a value of fixed size.
template <typename Family, uint16_t Code, typename Value>
class CFixedSprm final : public CSprmOf<Family> {
  using Traits = SprmFamily<Family>;
  using Codec = SprmValueCodec<Value>;

 public:
  static constexpr uint16_t kCode = Code;
  static constexpr size_t kSize = Codec::kSize;
  using ValueType = Value;

  // Without operand bytes, holding the initial value (as the writer makes it).
  CFixedSprm() : CSprmOf<Family>(Code, {}), value(Initial()) { SetKnownTraits(); }
  // With operand bytes, before ParseOperand (as the factory makes it).
  explicit CFixedSprm(std::vector<uint8_t> operand) : CSprmOf<Family>(Code, std::move(operand)), value(Initial()) {
    SetKnownTraits();
  }

  // The typed value; its bytes are the operand in the file's byte order.
  Value value;
  // What Equals gives for the object itself.
  static constexpr bool kEqualsItself = Traits::kComparesValue && !std::is_floating_point_v<Value>;

  void ParseOperand() override {
    const std::vector<uint8_t>& operand = this->raw_.operand;
    if (operand.empty()) return;
    if constexpr (Traits::kExactLength) {
      if (operand.size() != kSize) throw std::exception();
      value = Codec::Decode(operand.data());
    } else {
      // No length test in this family: the first bytes count, the value's
      // other bytes stay.
      uint8_t bytes[kSize];
      Codec::Encode(value, bytes);
      std::memcpy(bytes, operand.data(), std::min(operand.size(), kSize));
      value = Codec::Decode(bytes);
    }
  }
  PropertyType GetPropertyType() const override { return Traits::kType; }
  RawSprm GetOperand() override {
    this->raw_.operand.assign(kSize, 0);
    Codec::Encode(value, this->raw_.operand.data());
    return this->raw_;
  }
  uint32_t GetSize() override { return 2 + static_cast<uint32_t>(kSize); }
  bool Equals(const CSprm& other) const override {
    if constexpr (Traits::kComparesValue) {
      // An object equals itself when its value does (every value type
      // but a floating one).
      if constexpr (!std::is_floating_point_v<Value>) {
        if (&other == this) return true;
      }
      // Another code is another class (a cheaper test than the type's).
      if (other.GetClassCode() != Code) return false;
      // The class is final, so the exact type test is the cast's test; an
      // object of this very class also has the family's type and this
      // code, which is all the family compares.
      if (typeid(other) != typeid(*this)) return false;
      return static_cast<const CFixedSprm&>(other).value == value;
    } else {
      return false;
    }
  }
  std::ostream& Dump(std::ostream& out) override {
    CSprmOf<Family>::Dump(out);
    if constexpr (Traits::kDumpsValue) {
      uint8_t bytes[kSize];
      Codec::Encode(value, bytes);
      DumpValueBytes(out, bytes, kSize);
    }
    return out;
  }

  // The value a new object holds.
  static Value Initial() {
    uint8_t bytes[kSize] = {};
    if constexpr (SprmInitialValue<Code>::kLength > 0) {
      std::memcpy(bytes, SprmInitialValue<Code>::kBytes, std::min(kSize, SprmInitialValue<Code>::kLength));
    }
    return Codec::Decode(bytes);
  }

 private:
  static_assert(2 + kSize <= 0xFFFF);
  // What Equals and GetSize give that a list comparison and a size count
  // read without a call.
  void SetKnownTraits() {
    this->equalsItself_ = kEqualsItself;
    this->fixedSize_ = static_cast<uint16_t>(2 + kSize);
    this->writeFixedOperand_ = [](const CSprm& sprm, uint8_t* out) {
      Codec::Encode(static_cast<const CFixedSprm&>(sprm).value, out);
    };
  }
};

// A class whose operand is kept byte for byte: GetOperand gives back what
// ParseOperand took, GetSize is 2 plus those bytes, and in the character
// family Equals compares them.
template <typename Family, uint16_t Code>
class COpaqueSprm final : public CSprmOf<Family> {
  using Traits = SprmFamily<Family>;

 public:
  static constexpr uint16_t kCode = Code;

  COpaqueSprm() : CSprmOf<Family>(Code, {}) { this->equalsItself_ = Traits::kComparesValue; }
  explicit COpaqueSprm(std::vector<uint8_t> operand) : CSprmOf<Family>(Code, std::move(operand)) {
    this->equalsItself_ = Traits::kComparesValue;
  }

  std::vector<uint8_t> value;

  void ParseOperand() override {
    if (!this->raw_.operand.empty()) value = this->raw_.operand;
  }
  PropertyType GetPropertyType() const override { return Traits::kType; }
  RawSprm GetOperand() override {
    this->raw_.operand = value;
    return this->raw_;
  }
  uint32_t GetSize() override { return 2 + static_cast<uint32_t>(value.size()); }
  bool Equals(const CSprm& other) const override {
    if constexpr (Traits::kComparesValue) {
      // The same object holds the same bytes.
      if (&other == this) return true;
      if (!Family::Equals(other)) return false;
      if (typeid(other) != typeid(*this)) return false;
      return static_cast<const COpaqueSprm&>(other).value == value;
    } else {
      return false;
    }
  }
  std::ostream& Dump(std::ostream& out) override {
    CSprmOf<Family>::Dump(out);
    DumpValueBytes(out, value.data(), value.size());
    return out;
  }
};

// How each variable table operand is read and written.
template <typename Operand>
struct TableOperandCodec;
template <>
struct TableOperandCodec<TDefTableOperand> {
  static void Read(TDefTableOperand& v, const Stream& s) { ReadTDefTableOperand(v, s); }
  static void Write(TDefTableOperand& v, const Stream& s) { WriteTDefTableOperand(v, s); }
  static std::vector<uint8_t> Bytes(TDefTableOperand& v) { return TDefTableOperandBytes(v); }
};
template <>
struct TableOperandCodec<Shd80Operand> {
  static void Read(Shd80Operand& v, const Stream& s) { ReadShd80Operand(v, s); }
  static void Write(Shd80Operand& v, const Stream& s) { WriteShd80Operand(v, s); }
  static std::vector<uint8_t> Bytes(Shd80Operand& v) { return Shd80OperandBytes(v); }
};
template <>
struct TableOperandCodec<DefTableShdOperand> {
  static void Read(DefTableShdOperand& v, const Stream& s) { ReadDefTableShdOperand(v, s); }
  static void Write(DefTableShdOperand& v, const Stream& s) { WriteDefTableShdOperand(v, s); }
  static std::vector<uint8_t> Bytes(DefTableShdOperand& v) { return DefTableShdOperandBytes(v); }
};
template <>
struct TableOperandCodec<BrcCvOperand> {
  static void Read(BrcCvOperand& v, const Stream& s) { ReadBrcCvOperand(v, s); }
  static void Write(BrcCvOperand& v, const Stream& s) { WriteBrcCvOperand(v, s); }
  static std::vector<uint8_t> Bytes(BrcCvOperand& v) { return BrcCvOperandBytes(v); }
};
template <>
struct TableOperandCodec<CellBrcTypeOperand> {
  static void Read(CellBrcTypeOperand& v, const Stream& s) { ReadCellBrcTypeOperand(v, s); }
  static void Write(CellBrcTypeOperand& v, const Stream& s) { WriteCellBrcTypeOperand(v, s); }
  static std::vector<uint8_t> Bytes(CellBrcTypeOperand& v) { return CellBrcTypeOperandBytes(v); }
};

// A table class whose operand is read and written by its codec: parsing
// refuses an operand with bytes left unread; every write of the value
// (GetOperand, GetSize, Dump) runs the writer afresh.
template <uint16_t Code, typename Operand>
class CTableOperandSprm final : public CSprmOf<CTableSprm> {
  using Codec = TableOperandCodec<Operand>;

 public:
  static constexpr uint16_t kCode = Code;

  CTableOperandSprm() : CSprmOf<CTableSprm>(Code, {}) {}
  explicit CTableOperandSprm(std::vector<uint8_t> operand) : CSprmOf<CTableSprm>(Code, std::move(operand)) {}

  Operand value;

  void ParseOperand() override {
    if (raw_.operand.empty()) return;
    auto stream = std::make_shared<CByteVectorStream>(raw_.operand);
    Codec::Read(value, stream);
    if (!stream->IsEnd()) throw std::exception();
  }
  RawSprm GetOperand() override {
    raw_.operand = Written();
    return raw_;
  }
  uint32_t GetSize() override { return 2 + static_cast<uint32_t>(Written().size()); }
  std::ostream& Dump(std::ostream& out) override {
    CTableSprm::Dump(out);
    const std::vector<uint8_t> bytes = Written();
    DumpValueBytes(out, bytes.data(), bytes.size());
    return out;
  }

 private:
  std::vector<uint8_t> Written() { return Codec::Bytes(value); }
};

}  // namespace doc97
