#pragma once

// The entries of a Word story: text pieces with their field marks, the
// character and paragraph runs grouped by the FKP page they go to, the
// sections and the drawn-object anchors. Plain data; the story
// (WordDocumentProperties) owns them through shared pointers, and runs,
// sprms, sections and anchors may be shared between stories once one is
// appended to another.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/office97/doc/file/run_sprm_list.h"
#include "writers/office97/doc/sprm/sprm.h"
#include "writers/office97/doc/tables/picf_and_office_art_data.h"

namespace doc97 {

// Story text: one element per UTF-16 unit of the file.
using WideText = std::u32string;

inline constexpr char32_t kParagraphMark = 0x000D;
inline constexpr char32_t kCellMark = 0x0007;
inline constexpr char32_t kBreakMark = 0x000C;
inline constexpr char32_t kColumnBreak = 0x000E;
inline constexpr char32_t kAnchorMark = 0x0008;
inline constexpr char32_t kPictureMark = 0x0001;
inline constexpr char32_t kFieldBegin = 0x0013;
inline constexpr char32_t kFieldSeparator = 0x0014;
inline constexpr char32_t kFieldEnd = 0x0015;

// A field character inside a piece; start and end count from the piece's
// first character.
struct CFieldMark {
  uint64_t start = 0;
  uint64_t end = 0;
  uint32_t kind = 0;
};

struct CTextPiece {
  WideText text;
  // 1: written one byte per character (cp1252), 0: two (UTF-16LE).
  uint8_t fCompressed = 0;
  // Byte offset of the first character in WordDocument.
  uint32_t fc = 0;
  std::vector<CFieldMark> fieldMarks;
};

// The kinds of character run.
inline constexpr uint32_t kRunInlinePicture = 0;
inline constexpr uint32_t kRunAnchor = 1;
inline constexpr uint32_t kRunText = 2;

struct CChpxRun {
  WideText text;
  CRunSprmList sprms;
  uint32_t runKind = kRunText;
  // Written to Data at save for an inline-picture run; an anchor run holds
  // one that is not written.
  std::shared_ptr<PicfAndOfficeArtData> pictureData;
};

struct CPapxRun {
  WideText text;
  CRunSprmList sprms;
  // When not empty, the run's properties (kept in a Data stream record).
  SprmList hugeSprms;
};

using FkpPage = std::array<uint8_t, 512>;

struct CChpxGroup {
  std::shared_ptr<FkpPage> fkpPage;
  std::vector<std::shared_ptr<CChpxRun>> runs;
};

struct CPapxGroup {
  std::shared_ptr<FkpPage> fkpPage;
  std::vector<std::shared_ptr<CPapxRun>> runs;
};

struct CTextSection {
  WideText text;
  SprmList sprms;
};

// The 26-byte FSPA of a drawn object.
using FspaRecord = std::array<uint8_t, 26>;

struct CShapeAnchor {
  WideText text;
  std::shared_ptr<FspaRecord> fspa = std::make_shared<FspaRecord>();
};

using ChpxGroups = std::vector<std::shared_ptr<CChpxGroup>>;
using PapxGroups = std::vector<std::shared_ptr<CPapxGroup>>;
using TextPieces = std::vector<CTextPiece>;

}  // namespace doc97
