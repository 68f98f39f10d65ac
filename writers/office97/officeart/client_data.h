#pragma once

// The client data (0xF011) of a shape container: the PowerPoint shape atoms
// in fixed places, then either round-trip records or up to seven trailing
// bytes (a Word shape's four data bytes are held so). RecolorInfoAtom
// (0x0FE7) occurs only here.

#include <array>
#include <cstdint>
#include <vector>

#include "writers/office97/officeart/animation_info.h"
#include "writers/office97/officeart/interactive_info.h"
#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeClientData = 0xF011;
inline constexpr uint16_t kRecTypeShapeAtom = 0x0BDB;
inline constexpr uint16_t kRecTypeShapeFlags10Atom = 0x0BDC;
inline constexpr uint16_t kRecTypeExternalObjectRefAtom = 0x0BC1;
inline constexpr uint16_t kRecTypePlaceholderAtom = 0x0BC3;
inline constexpr uint16_t kRecTypeRecolorInfoAtom = 0x0FE7;

#pragma pack(push, 1)
template <size_t K>
struct FixedAtomBlock {
  OfficeArtRecordHeader rh;
  uint8_t body[K];
};
struct RecolorInfoAtomFixed {
  OfficeArtRecordHeader rh;
  uint16_t reserved1;
  uint16_t firstCount;
  uint16_t secondCount;
  uint8_t reserved2[6];
};
#pragma pack(pop)

using ShapeFlagsAtom = FixedAtomBlock<1>;
using ShapeFlags10Atom = FixedAtomBlock<1>;
using ExObjRefAtom = FixedAtomBlock<4>;
using PlaceholderAtom = FixedAtomBlock<8>;

struct RecolorInfoAtom {
  RecolorInfoAtomFixed fixed{};
  std::vector<std::array<uint8_t, 44>> entries;
  std::vector<uint8_t> trailing;
};

struct OfficeArtClientData {
  OfficeArtRecordHeader rh;
  ShapeFlagsAtom shapeFlagsAtom{};
  ShapeFlags10Atom shapeFlags10Atom{};
  ExObjRefAtom exObjRefAtom{};
  AnimationInfoContainer animationInfo;
  InteractiveInfoContainer mouseClickInteractiveInfo;
  InteractiveInfoContainer mouseOverInteractiveInfo;
  PlaceholderAtom placeholderAtom{};
  RecolorInfoAtom recolorInfoAtom;
  std::vector<OpaqueRecord> rgShapeClientRoundtripData;
  std::vector<uint8_t> trailingBytes;
};

bool IsClientDataType(uint16_t type);
// 0x041F, 0x0420, 0x0426, 0x0BDD and 0x1388.
bool IsShapeClientRoundtripType(uint16_t type);

// recVer 15, recInstance 0, recType 0xF011, recLen 0.
void InitClientData(OfficeArtClientData& clientData);
// Lenient.
void ReadClientData(OfficeArtClientData& clientData, const Stream& stream);
void WriteClientData(OfficeArtClientData& clientData, const Stream& stream);
// Lenient. CFormatError when its counts give more entries than its recLen
// holds.
void ReadRecolorInfoAtom(RecolorInfoAtom& atom, const Stream& stream);
void WriteRecolorInfoAtom(RecolorInfoAtom& atom, const Stream& stream);

}  // namespace ppt97
