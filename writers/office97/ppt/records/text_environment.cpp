/*
 * Moves the document's text defaults, its font collection and its master text styles between a
 * stream and plain structs, sets the structs' starting values, and looks fonts up by name. A
 * record's reader or writer passes its body as a lambda to ReadRecord or WriteRecord, and the
 * environment pair near the end calls the other pairs in turn. Children have to be listed in the
 * same order in a reader and its writer. The last argument of ReadRecord is true for strict
 * records and false for lenient ones. FindOrAddFont works on the collection in memory and touches
 * no stream.
 */
#include "writers/office97/ppt/records/text_environment.h"

#include <cstring>

#include "writers/office97/officeart/opaque_records.h"

namespace ppt97 {

namespace {

// The version sits in the low four bits and the text type above them, so type 5 starts at 5 << 4 =
// 80. Type 4 gives 64 to 79 whatever its version and stays below the limit.
bool HasLevelFields(const OfficeArtRecordHeader& header) { return header.verInstance >= 80; }

}  // namespace

// The count goes to 0 although five levels are prepared, so a caller that fills levels has to
// raise cLevels itself. It also has to set the header after this call, which zeroes it.
void InitTextMasterStyle(TextMasterStyleAtom& atom) {
  atom.rh = OfficeArtRecordHeader{};
  atom.cLevels = 0;
  for (auto& level : atom.levels) {
    level.level = 0;
    InitTextPFException(level.pf);
    InitTextCFException(level.cf);
  }
}

void InitDocumentTextInfo(DocumentTextInfoContainer& info) {
  info.rh = OfficeArtRecordHeader{};
  info.kinsoku = KinsokuContainer{};
  // The fresh container drops any fonts held before. Until a first entry is put in, FindOrAddFont
  // returns 0 and adds nothing.
  info.fontCollection = FontCollectionContainer{};
  info.textCFDefaultsAtom.rh = OfficeArtRecordHeader{};
  InitTextCFException(info.textCFDefaultsAtom.cf);
  info.textPFDefaultsAtom.rh = OfficeArtRecordHeader{};
  info.textPFDefaultsAtom.reserved = 0;
  InitTextPFException(info.textPFDefaultsAtom.pf);
  info.defaultRulerAtom.rh = OfficeArtRecordHeader{};
  InitTextRuler(info.defaultRulerAtom.ruler);
  info.textSIDefaultsAtom = TextSIExceptionAtom{};
  InitTextMasterStyle(info.textMasterStyleAtom);
}

void ReadKinsokuContainer(KinsokuContainer& kinsoku, const Stream& stream) {
  ReadRecord(stream, kinsoku.rh, kRecTypeKinsoku, [&] {
    ReadFixedAtom(stream, kinsoku.kinsokuAtom, kRecTypeKinsokuAtom, true);
    ReadCString(kinsoku.kinsokuLeadingAtom, stream, false);
    ReadCString(kinsoku.kinsokuFollowingAtom, stream, false);
  }, false);
}

void WriteKinsokuContainer(KinsokuContainer& kinsoku, const Stream& stream) {
  WriteRecord(stream, kinsoku.rh, kRecTypeKinsoku, [&] {
    WriteFixedAtom(stream, kinsoku.kinsokuAtom, kRecTypeKinsokuAtom);
    WriteCString(kinsoku.kinsokuLeadingAtom, stream);
    WriteCString(kinsoku.kinsokuFollowingAtom, stream);
  });
}

void ReadTextCFExceptionAtom(TextCFExceptionAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypeTextCFExceptionAtom, [&] { ReadTextCFException(atom.cf, stream); }, false);
}

void WriteTextCFExceptionAtom(TextCFExceptionAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypeTextCFExceptionAtom, [&] { WriteTextCFException(atom.cf, stream); });
}

void ReadTextPFExceptionAtom(TextPFExceptionAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypeTextPFExceptionAtom, [&] {
    // Two reserved bytes come before the exception. They are kept in the atom so that the writer
    // can put the same value back.
    RequireBytes(*stream, 2);
    stream->Read(&atom.reserved, 2);
    ReadTextPFException(atom.pf, stream);
  }, false);
}

void WriteTextPFExceptionAtom(TextPFExceptionAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypeTextPFExceptionAtom, [&] {
    stream->Write(&atom.reserved, 2);
    WriteTextPFException(atom.pf, stream);
  });
}

void ReadDefaultRulerAtom(DefaultRulerAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypeDefaultRulerAtom, [&] { ReadTextRuler(atom.ruler, stream); }, false);
}

void WriteDefaultRulerAtom(DefaultRulerAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypeDefaultRulerAtom, [&] { WriteTextRuler(atom.ruler, stream); });
}

void ReadTextSIExceptionAtom(TextSIExceptionAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypeTextSIExceptionAtom, [&] { ReadTextSIException(atom.si, stream); }, true);
}

void WriteTextSIExceptionAtom(TextSIExceptionAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypeTextSIExceptionAtom, [&] { WriteTextSIException(atom.si, stream); });
}

void ReadTextMasterStyleAtom(TextMasterStyleAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypeTextMasterStyleAtom, [&] {
    RequireBytes(*stream, 2);
    uint16_t count = 0;
    stream->Read(&count, 2);
    // This can only be decided inside the body, when the record's own header has been read into
    // the atom.
    const bool withLevel = HasLevelFields(atom.rh);
    for (uint32_t index = 0; index < count; ++index) {
      // Each level takes at least its two masks.
      RequireBytes(*stream, 8);
      // A level's size depends on its masks, so a surplus level cannot be skipped by a fixed
      // amount. It is parsed into a scratch level just to move the stream on: with a count of 7,
      // levels 0 to 4 are kept and 5 and 6 are dropped.
      if (index < kMaxTextMasterStyleLevels) {
        ReadTextMasterStyleLevel(atom.levels[index], stream, withLevel);
      } else {
        TextMasterStyleLevel dropped;
        InitTextPFException(dropped.pf);
        InitTextCFException(dropped.cf);
        ReadTextMasterStyleLevel(dropped, stream, withLevel);
      }
    }
    // Slots from cLevels up are not touched by this read and keep what they held before, so go by
    // cLevels when using the levels.
    atom.cLevels = count < kMaxTextMasterStyleLevels ? count : kMaxTextMasterStyleLevels;
  }, true);
}

void WriteTextMasterStyleAtom(TextMasterStyleAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypeTextMasterStyleAtom, [&] {
    // The clamp comes before the count is written, so that the stored count matches the levels
    // that follow and the loop stays inside the array. It changes the caller's atom too.
    if (atom.cLevels > kMaxTextMasterStyleLevels) atom.cLevels = kMaxTextMasterStyleLevels;
    stream->Write(&atom.cLevels, 2);
    const bool withLevel = HasLevelFields(atom.rh);
    for (uint16_t index = 0; index < atom.cLevels; ++index)
      WriteTextMasterStyleLevel(atom.levels[index], stream, withLevel);
  });
}

void ReadFontCollectionEntry(FontCollectionEntry& entry, const Stream& stream) {
  if (!stream) return;
  // The 76-byte font atom is required in each entry, ahead of its four embedded data slots.
  RequireBytes(*stream, sizeof(FontEntityAtom));
  ReadFixedAtom(stream, entry.fontEntityAtom, kRecTypeFontEntityAtom, true);
  ReadFontEmbedDataBlob(entry.fontEmbedData1, stream);
  ReadFontEmbedDataBlob(entry.fontEmbedData2, stream);
  ReadFontEmbedDataBlob(entry.fontEmbedData3, stream);
  ReadFontEmbedDataBlob(entry.fontEmbedData4, stream);
}

void WriteFontCollectionEntry(FontCollectionEntry& entry, const Stream& stream) {
  WriteFixedAtom(stream, entry.fontEntityAtom, kRecTypeFontEntityAtom);
  WriteFontEmbedDataBlob(entry.fontEmbedData1, stream);
  WriteFontEmbedDataBlob(entry.fontEmbedData2, stream);
  WriteFontEmbedDataBlob(entry.fontEmbedData3, stream);
  WriteFontEmbedDataBlob(entry.fontEmbedData4, stream);
}

void ReadFontCollectionContainer(FontCollectionContainer& collection, const Stream& stream) {
  ReadRecord(stream, collection.rh, kRecTypeFontCollection, [&] {
    // No entry count is stored; the record length alone ends the list. Entries are appended, so
    // reading into a collection already in use keeps the old fonts in front and gives the new ones
    // higher indices.
    ReadItemsWithin(stream, static_cast<int32_t>(collection.rh.recLen), [&] {
      FontCollectionEntry entry;
      ReadFontCollectionEntry(entry, stream);
      collection.entries.push_back(std::move(entry));
    });
  }, false);
}

void WriteFontCollectionContainer(FontCollectionContainer& collection, const Stream& stream) {
  WriteRecord(stream, collection.rh, kRecTypeFontCollection, [&] {
    for (auto& entry : collection.entries) WriteFontCollectionEntry(entry, stream);
  });
}

void ReadDocumentTextInfoContainer(DocumentTextInfoContainer& info, const Stream& stream) {
  // Of the seven children, the first five are read leniently and the last two, the language
  // defaults and the master style, strictly.
  ReadRecord(stream, info.rh, kRecTypeEnvironment, [&] {
    ReadKinsokuContainer(info.kinsoku, stream);
    ReadFontCollectionContainer(info.fontCollection, stream);
    ReadTextCFExceptionAtom(info.textCFDefaultsAtom, stream);
    ReadTextPFExceptionAtom(info.textPFDefaultsAtom, stream);
    ReadDefaultRulerAtom(info.defaultRulerAtom, stream);
    ReadTextSIExceptionAtom(info.textSIDefaultsAtom, stream);
    ReadTextMasterStyleAtom(info.textMasterStyleAtom, stream);
  }, true);
}

void WriteDocumentTextInfoContainer(DocumentTextInfoContainer& info, const Stream& stream) {
  WriteRecord(stream, info.rh, kRecTypeEnvironment, [&] {
    WriteKinsokuContainer(info.kinsoku, stream);
    WriteFontCollectionContainer(info.fontCollection, stream);
    WriteTextCFExceptionAtom(info.textCFDefaultsAtom, stream);
    WriteTextPFExceptionAtom(info.textPFDefaultsAtom, stream);
    WriteDefaultRulerAtom(info.defaultRulerAtom, stream);
    WriteTextSIExceptionAtom(info.textSIDefaultsAtom, stream);
    WriteTextMasterStyleAtom(info.textMasterStyleAtom, stream);
  });
}

// Font references in character properties are indices into this collection, which is why new fonts
// go at the end and existing entries keep their places.
uint32_t FindOrAddFont(FontCollectionContainer& collection, const std::wstring& name) {
  if (collection.entries.empty()) return 0;
  // The key is zero-filled and takes at most 31 units, so the whole array can later be copied into
  // an entry with its terminator.
  uint16_t key[32] = {};
  size_t length = 0;
  while (length < name.size() && length < kMaxFontNameUnits && (name[length] & 0xFFFF) != 0) {
    key[length] = static_cast<uint16_t>(name[length] & 0xFFFF);
    ++length;
  }
  for (size_t index = 0; index < collection.entries.size(); ++index) {
    const uint16_t* face = collection.entries[index].fontEntityAtom.lfFaceName;
    size_t faceLength = 0;
    while (faceLength < 32 && face[faceLength] != 0) ++faceLength;
    // Comparing the lengths first keeps "Arial" (5 units, 10 bytes compared) from matching the
    // start of "Arial Black". The comparison is exact, so case matters. A face without a
    // terminator counts 32 units and cannot match a key of at most 31.
    if (faceLength == length && std::memcmp(face, key, 2 * length) == 0) return static_cast<uint32_t>(index);
  }
  // The new font takes over everything but the name from entry 0: character set, pitch and family,
  // flags and embedded data.
  FontCollectionEntry entry = collection.entries.front();
  std::memcpy(entry.fontEntityAtom.lfFaceName, key, sizeof key);
  collection.entries.push_back(std::move(entry));
  return static_cast<uint32_t>(collection.entries.size() - 1);
}

}  // namespace ppt97
