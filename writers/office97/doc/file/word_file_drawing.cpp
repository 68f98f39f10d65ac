// Floating shapes, pictures and text boxes of the Word file object, and
// inline pictures in a story. A floating object is a shape container in
// the main drawing anchored by U+0008 in the main text; the drawing is
// checked before anything is written, so a document without one is left
// unchanged.

#include <cmath>
#include <exception>

#include "api/byte_vector_stream.h"
#include "writers/office97/doc/file/picture_store.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/client_anchor.h"
#include "writers/office97/officeart/record_header.h"
#include "writers/office97/officeart/record_init.h"

namespace doc97 {

using namespace officeart;

namespace {

// What only an anchor's run carries (its special-character marks, and the
// no-proofing language and flag it is given).
bool IsAnchorOnlySprm(const CSprm& sprm) {
  switch (sprm.GetClassCode()) {
    case CSprmCFSpec::kCode:
    case CSprmCPicLocation::kCode:
    case CSprmCRgLid0_80::kCode:
    case CSprmCRgLid1_80::kCode:
    case CSprmCFNoProof::kCode:
      return true;
    default:
      return false;
  }
}

// What follows a shape anchor in the main text, a paragraph or cell mark
// as well as text, goes into a run of its own without what only the
// anchor carries: taking it over, it was read as special characters
// (wvWare dropped the text behind a page's anchors) in a no-proofing
// language.
void EndSpecialCharacter(WordDocumentProperties& story, bool expandRowEnd) {
  story.StartCharacterRun(expandRowEnd, &IsAnchorOnlySprm);
}

constexpr uint32_t kPairPlrsid = 5;
// The largest goal a signed 16-bit field holds.
constexpr int32_t kMaxGoal = 32767;

// Looks the pair up without adding it. An entry that has no data yet gets an empty content marked
// as loaded, so callers may use entry->data unchecked whenever the result is not null.
std::shared_ptr<COfficeArtContentEntry> GetDggInfoEntry(FcLcbSets& sets) {
  auto found = sets[kSet97].find(kPairDggInfo);
  if (found == sets[kSet97].end()) return nullptr;
  auto entry = std::dynamic_pointer_cast<COfficeArtContentEntry>(found->second);
  if (!entry) return nullptr;
  if (!entry->data) {
    entry->data = std::make_shared<COfficeArtContent>();
    entry->loaded = true;
  }
  return entry;
}

// A dgglbl of 0 marks the main document's drawing. The pointer returned is not owning and holds
// only while the content keeps that drawing.
CDgContainerData* MainDrawing(COfficeArtContent& content) {
  for (auto& drawing : content.drawings) {
    if (drawing.dgglbl == 0 && drawing.container) return drawing.container.get();
  }
  return nullptr;
}

// Lowest byte first, whatever the machine's own order: 1026 (0x0402) gives 02 04 00 00.
std::vector<uint8_t> Le32(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// The picture's goal in twips from its pixel size, kept to 16 bits, and
// the scale (tenths of a percent) that shows it at `shown` twips.
void GoalAndScale(uint32_t pixels, int64_t shown, int32_t& goal, int32_t& scale) {
  // A pixel counts as 20 twips, one point. For 200 pixels shown at 6000 twips the goal is 4000 and
  // the scale 6000 * 1000 / 4000 = 1500, that is 150 %.
  const double twips = std::round(static_cast<double>(static_cast<float>(pixels) * 20.0f));
  goal = static_cast<int32_t>(std::min<double>(twips, kMaxGoal));
  if (goal <= 0) {
    // No bitmap size: the goal is the shown size at 100 %.
    goal = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(shown, 1), kMaxGoal));
    scale = 1000;
    return;
  }
  // Computed from the goal after its cut, so the two still multiply to the shown size: 2000 pixels
  // give 40000 twips, cut to 32767, and 10000 shown twips then give 305. The upper bound keeps the
  // scale in 16 bits: one pixel shown at 6000 twips would need 300000 and gets 65535.
  scale = static_cast<int32_t>(std::min<int64_t>(shown * 1000 / goal, 0xFFFF));
}

void PutFspaRect(FspaRecord& fspa, const CDocPictureInfo& picture) {
  // The rectangle follows the 4-byte shape identifier, so the edges land at bytes 4, 8, 12 and 16,
  // just before the flags at 20. Negative edges keep their two's complement bits.
  const int32_t values[4] = {picture.left, picture.top, picture.right, picture.bottom};
  for (int k = 0; k < 4; ++k) {
    const auto bytes = Le32(static_cast<uint32_t>(values[k]));
    std::copy(bytes.begin(), bytes.end(), fspa.begin() + 4 + 4 * k);
  }
}

}  // namespace

std::shared_ptr<CDocShapeEntry> CWordFile::AddFloatingShape(bool expandRowEnd) {
  auto entry = GetDggInfoEntry(sets);
  if (!entry) return nullptr;
  CDgContainerData* drawing = MainDrawing(*entry->data);
  if (!drawing) return nullptr;
  // The last step that can refuse. Everything after it changes counts and lists that must agree
  // with the anchor now in the text, so nothing below returns early.
  if (!mainStory->AppendShapeAnchor(expandRowEnd)) return nullptr;
  // The story knows nothing of the FIB, so the count for the one U+0008 is raised here.
  SetCcpText(GetCcpText() + 1);
  // The identifier the anchor's run is about to carry is also listed in the document's own table,
  // once however many shapes are added.
  if (auto plrsid = std::dynamic_pointer_cast<CPlrsidEntry>(sets[kSet2002][kPairPlrsid]); plrsid && plrsid->data) {
    auto& rsids = plrsid->data->rsids;
    if (std::find(rsids.begin(), rsids.end(), kRsidAnchor) == rsids.end()) rsids.push_back(kRsidAnchor);
  }
  // The anchor's run must be finished here, while it is the current one: EndSpecialCharacter below
  // starts another run for what follows.
  if (auto run = mainStory->GetCurrentCharacterRun()) {
    EnsureRsidTextSprm(*run)->value = kRsidAnchor;
    auto record = std::make_shared<PicfAndOfficeArtData>();
    record->picf[4] = 0x44;
    run->pictureData = record;
  }
  auto& fdgg = entry->data->drawingGroup.drawingGroup;
  // Read before anything moves it on, since the new identifier is the one after it: with spidCur
  // at 1025 the shape gets 1026, spidCur becomes 1026 and spidMax 1027.
  const uint32_t base = drawing->drawingData.spidCur;
  fdgg.cspSaved += 1;
  // A document without identifier clusters has no count to raise.
  if (!fdgg.rgidcl.empty()) fdgg.rgidcl.front().cspidCur += 1;

  EndSpecialCharacter(*mainStory, expandRowEnd);
  auto shapeEntry = std::make_shared<CDocShapeEntry>();
  shapeEntry->shape = std::make_shared<CSpContainerData>();
  // The new anchor is the last in the list. Its record is shared with the entry, so the rectangle
  // and flags a caller later writes through the entry reach the story.
  shapeEntry->anchor = mainStory->shapeAnchors.back()->fspa;
  CSpContainerData& shape = *shapeEntry->shape;
  InitSpContainerHeaders(shape);
  // The anchor's number among the story's anchors, all 32 bits of it.
  const uint32_t anchors = static_cast<uint32_t>(mainStory->shapeAnchors.size());
  ppt97::InitClientAnchorHeader(shape.clientAnchor);
  shape.clientAnchor.body = std::make_shared<std::vector<uint8_t>>(Le32(anchors));
  // The header's length is kept by hand and must match the four bytes of the body.
  shape.clientAnchor.rh.recLen = 4;
  ppt97::SetRecordHeader(shape.clientData.rh, 0, 0, 0xF011, 0);
  shape.clientData.trailingBytes = {0x01, 0x00, 0x00, 0x00};
  InitFoptHeader(shape.shapePrimaryOptions.header);
  InitFspHeader(shape.shapeProp);
  const uint32_t id = base + 1;
  shape.shapeProp.spid = id;
  const auto idBytes = Le32(id);
  // The same identifier stands in the shape's FSP and in the first four bytes of the anchor
  // record; this is what ties the character in the text to its shape.
  std::copy(idBytes.begin(), idBytes.end(), shapeEntry->anchor->begin());
  drawing->drawingData.spidCur = id;
  fdgg.spidMax = id + 1;
  // Set from the number of anchors rather than raised by one: with three anchors it becomes 4.
  drawing->drawingData.csp = anchors + 1;
  // The drawing gets the same shape object the caller receives, so properties set after the return
  // are part of the drawing too.
  drawing->groupShape.members.push_back(GroupMember(shapeEntry->shape, &shapeEntry->shape->header));
  return shapeEntry;
}

std::shared_ptr<CDocShapeEntry> CWordFile::AddFloatingPicture(CDocPictureInfo& picture,
                                                              const std::shared_ptr<IBinaryStream>& jpeg,
                                                              bool expandRowEnd) {
  // Made before the shape, so that a picture without bytes leaves no anchor in the text.
  auto fbse = MakeJpegFbse(jpeg);
  if (!fbse) return nullptr;
  auto shapeEntry = AddFloatingShape(expandRowEnd);
  if (!shapeEntry) return nullptr;
  auto content = GetDggInfoEntry(sets)->data;
  auto& store = content->drawingGroup.blipStore;
  InitBStoreContainerHeader(store.header);
  fbse->unused2 = 0xFF;
  fbse->unused3 = 0xFF;
  store.fileBlocks.push_back(fbse);
  // The index is 1-based, hence the size taken after the block was added: the third block is
  // picture 3.
  const uint32_t pib = static_cast<uint32_t>(store.fileBlocks.size());
  // The BLIP waits in a temporary file; when none can be made it stays in
  // memory, and the save writes it from there.
  try {
    auto bytes = std::make_shared<CByteVectorStream>(0u);
    fbse->embeddedBlip->Write(bytes);
    auto holder = std::make_shared<CTempPictureFile>();
    WriteTempPictureFile(*holder, bytes->WrittenBytes());
    pictureFiles[fbse] = holder;
    // Let go only once the file is written and listed; a throw in any earlier step skips this line
    // and the bytes stay with the block.
    fbse->embeddedBlip.reset();
  } catch (const std::exception&) {
  }
  CSpContainerData& shape = *shapeEntry->shape;
  SetPictureShapeProperties(shape, picture, pib);
  auto group = EnsureFoptProperty(shape.shapePrimaryOptions.properties, 0x03BF);
  // The low half holds the values and the high half, 16 bits up, says which of them count: bit 5
  // puts the picture behind the text and bit 21 puts that bit in force. Other bits already there
  // are kept.
  group->value |= 0x00200020;
  InitTertiaryFoptHeader(shape.shapeTertiaryOptions1.header);
  auto& tertiary = shape.shapeTertiaryOptions1.properties;
  SetBooleanProperties(tertiary, 0x01BF, 24, 0x00600000);
  SetPlainProperty(tertiary, 0x0390, 1);
  SetPlainProperty(tertiary, 0x0392, 1);
  SetBooleanProperties(tertiary, 0x053F, 25, 0x00010000);
  FspaRecord& fspa = *shapeEntry->anchor;
  PutFspaRect(fspa, picture);
  uint16_t flags = static_cast<uint16_t>(fspa[20] | fspa[21] << 8);
  // Clears bits 1 to 12 and 14 and leaves bits 0, 13 and 15 alone. Then both positions are taken
  // from the page (bits 1 and 3), wrapping is set to 3, so that text does not flow around the
  // picture, and bit 14 puts it below the text. Flags of 0 become 0x406A.
  flags = static_cast<uint16_t>((flags & ~0x5FFEu) | (1u << 1) | (1u << 3) | (3u << 5) | (1u << 14));
  Put16(fspa.data() + 20, flags);
  return shapeEntry;
}

bool CWordFile::AddInlinePicture(CDocPictureInfo& picture, const std::shared_ptr<IBinaryStream>& jpeg,
                                 bool expandRowEnd) {
  // Raised before the bytes are checked, so a refused picture uses up its number and the next one
  // still gets a fresh one.
  nextInlineShapeId += 1;
  picture.spid = nextInlineShapeId;
  auto fbse = MakeJpegFbse(jpeg);
  if (!fbse) return false;
  int32_t goalW = 0;
  int32_t goalH = 0;
  int32_t mx = 0;
  int32_t my = 0;
  // The edges are subtracted in 64 bits, as the difference of two 32-bit values can overflow, and
  // the absolute value allows for edges given in reverse order.
  GoalAndScale(picture.naturalWidth, std::abs(static_cast<int64_t>(picture.right) - picture.left), goalW, mx);
  GoalAndScale(picture.naturalHeight, std::abs(static_cast<int64_t>(picture.top) - picture.bottom), goalH, my);

  CEmitRequest request;
  request.splitCharacter = 1;
  request.closingText = mainStory->text;
  // With the row end expanded, a story closing with a lone paragraph mark is taken to close with
  // the marks of the cell, the row and the paragraph, so the picture goes in front of the cell's
  // mark and stays inside the cell.
  if (expandRowEnd && request.closingText == WideText(1, kParagraphMark)) {
    request.closingText = WideText{kCellMark, kCellMark, kParagraphMark};
  }
  if (!mainStory->EmitText(request, WideText(1, kPictureMark), 0, 0)) return false;
  // Makes the run just emitted the current one; without it the picture's properties would go to
  // the run that was current before.
  mainStory->SetCurrentEntries(request);
  auto run = mainStory->GetCurrentCharacterRun();
  if (!run) return false;
  run->runKind = kRunInlinePicture;
  // The kind was changed directly on the run, which the run lists' edit marks do not show, so the
  // group sizes kept by the story must be counted again.
  mainStory->NoteGroupsChanged();
  // Only reserves the property; the real location is known when the picture data is written at
  // save.
  EnsurePicLocationSprm(*run)->value = 0;
  EnsureRsidTextSprm(*run)->value = kRsidInlinePicture;
  // Makes U+0001 stand for the picture instead of being read as an ordinary character.
  EnsureFSpecSprm(*run)->value = 1;
  EnsureIdctHintSprm(*run)->value = 1;

  auto record = std::make_shared<PicfAndOfficeArtData>();
  record->picf[4] = 0x44;
  record->SetMm(0x64);
  record->picf[14] = 8;
  // The goals and scales lie side by side as four 16-bit fields; GoalAndScale has already kept
  // each within that width, as Put16 drops higher bits.
  Put16(record->picf.data() + 28, static_cast<uint32_t>(goalW));
  Put16(record->picf.data() + 30, static_cast<uint32_t>(goalH));
  Put16(record->picf.data() + 32, static_cast<uint32_t>(mx));
  Put16(record->picf.data() + 34, static_cast<uint32_t>(my));
  InitSpContainerHeaders(record->shape);
  InitFspHeader(record->shape.shapeProp);
  InitFoptHeader(record->shape.shapePrimaryOptions.header);
  record->shape.shapeProp.spid = picture.spid;
  record->fileBlocks.push_back(fbse);
  // The picture index refers to this record's own blocks, not to the document's BLIP store that
  // floating pictures use.
  SetPictureShapeProperties(record->shape, picture, static_cast<uint32_t>(record->fileBlocks.size()));
  run->pictureData = record;

  SetCcpText(GetCcpText() + 1);
  // Sets the FIB's fHasPic bit and keeps the other flags.
  fib->SetU16(kFibFlagsOffset, static_cast<uint16_t>(fib->GetU16(kFibFlagsOffset) | 0x0008));
  return true;
}

std::shared_ptr<CDocShapeEntry> CWordFile::AddTextBox() {
  auto entry = GetDggInfoEntry(sets);
  // Asked here as well as in AddFloatingShape, because the box before is closed first and its text
  // must not change when no box can be added.
  if (!entry || !MainDrawing(*entry->data)) return nullptr;
  // The box before ends only now that another follows: its closing mark goes into the story, the
  // FIB count and the box's own text together. The first box has nothing to close.
  if (!textBoxes.empty() && textBoxStory) {
    PadLoneTextBoxCharacter();
    if (textBoxStory->AppendParagraphEnd(false)) {
      SetCcpTxbx(GetCcpTxbx() + 1);
      if (textBoxes.back()) textBoxes.back()->text += kParagraphMark;
    }
  }
  auto shapeEntry = AddFloatingShape(false);
  if (!shapeEntry) return nullptr;
  if (!textBoxStory) {
    textBoxStory = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(self.lock()));
    // The count starts with the story's closing mark, which Initialize reports as its length.
    SetCcpTxbx(static_cast<uint32_t>(textBoxStory->Initialize(mainStory, WideText(1, kParagraphMark))));
  }
  CSpContainerData& shape = *shapeEntry->shape;
  // Changes the record instance alone, to shape type 202, the text box; the version in the low
  // four bits, the type and the length stay.
  ppt97::SetRecordHeader(shape.shapeProp.header, shape.shapeProp.header.verInstance & 0xF, 0xCA,
                         shape.shapeProp.header.recType, shape.shapeProp.header.recLen);
  shape.shapeProp.flags |= 0x0A00;
  // The box's 1-based number in the upper 16 bits: 0x00010000 for the first, 0x00030000 for the
  // third. It is worked out before the box joins the list, and the client text box and property
  // 0x0080 must both carry it.
  const uint32_t lTxid = static_cast<uint32_t>(textBoxes.size() + 1) << 16;
  ppt97::SetRecordHeader(shape.clientTextbox.rh, 0, 0, 0xF00D, 0);
  // The body is the 32-bit lTxid, as the shape's property.
  shape.clientTextbox.rawData = Le32(lTxid);
  InitTertiaryFoptHeader(shape.shapeTertiaryOptions1.header);
  auto& primary = shape.shapePrimaryOptions.properties;
  // Bit 20 is given without bit 4, and on the next line bit 19 without bit 3: use bits without
  // their values, for a box with neither fill nor line.
  SetBooleanProperties(primary, 0x01BF, 24, 0x00100000);
  SetBooleanProperties(primary, 0x01FF, 21, 0x00080000);
  auto& tertiary = shape.shapeTertiaryOptions1.properties;
  SetBooleanProperties(tertiary, 0x01BF, 24, 0x00600000);
  SetPlainProperty(tertiary, 0x038F, 0);
  SetPlainProperty(tertiary, 0x0390, 1);
  SetPlainProperty(tertiary, 0x0391, 0);
  SetPlainProperty(tertiary, 0x0392, 1);
  SetPlainProperty(primary, 0x0080, lTxid);
  // From here on this is the current box, the one the next call closes.
  textBoxes.push_back(shapeEntry);
  return shapeEntry;
}

}  // namespace doc97

namespace doc97 {

namespace {

constexpr uint16_t kFillColor = 0x0181;
constexpr uint16_t kFillStyleBooleans = 0x01BF;
constexpr uint16_t kLineStyleBooleans = 0x01FF;
// fFilled (bit 4) with its use bit fUsefFilled (20); fLine (3) with
// fUsefLine (19).
constexpr uint32_t kFilled = 0x10;
constexpr uint32_t kUseFilled = 0x100000;
constexpr uint32_t kLine = 0x8;
constexpr uint32_t kUseLine = 0x80000;
// The FSP's fBackground.
constexpr uint32_t kFspBackground = 0x0400;
// fDispBkSpSaved: bit 7 of the document properties' byte 598.
constexpr size_t kDisplayBackgroundByte = 598;
constexpr uint8_t kDisplayBackgroundBit = 0x80;

// Replaces the whole value, so a caller that means to change single bits has to merge in the old
// value first.
void SetPropertyValue(CFoptPropertyList& list, uint16_t id, uint32_t value) {
  const int64_t index = FindFoptProperty(list, id);
  if (index >= 0) {
    list.entries[static_cast<size_t>(index)]->SetValue(value);
  } else {
    EnsureFoptProperty(list, id)->SetValue(value);
  }
}

}  // namespace

void CWordFile::NotePageBackground(uint32_t page, const std::shared_ptr<CSpContainerData>& shape, uint32_t color) {
  if (!shape) return;
  // The first note of a page wins, so no page is listed twice; ApplyPageBackground relies on this
  // when it compares the list's size with the page count.
  for (const auto& noted : pageBackgrounds) {
    if (noted.page == page) return;
  }
  pageBackgrounds.push_back({page, shape, color});
}

bool CWordFile::ApplyPageBackground(uint32_t pageCount) {
  // As pages are not repeated, as many notes as pages, all numbered from 1 to pageCount, must
  // cover every page. Of three pages, notes for 1, 2 and 4 pass this test but fail the range check
  // below.
  if (pageCount == 0 || pageBackgrounds.size() != pageCount) return false;
  const uint32_t color = pageBackgrounds.front().color;
  std::vector<std::shared_ptr<CSpContainerData>> shapes;
  for (const auto& noted : pageBackgrounds) {
    // The notes hold the shapes weakly; one that is gone refuses the whole change, and those found
    // are held until they are edited.
    auto shape = noted.shape.lock();
    if (!shape || noted.color != color || noted.page == 0 || noted.page > pageCount) return false;
    shapes.push_back(std::move(shape));
  }
  auto entry = GetDggInfoEntry(sets);
  CDgContainerData* drawing = entry ? MainDrawing(*entry->data) : nullptr;
  if (!drawing || !(drawing->shape.shapeProp.flags & kFspBackground)) return false;
  auto dop = std::dynamic_pointer_cast<CDopEntry>(sets[kSet97][kPairDop]);
  // The last check, ahead of the first change. Byte 598 exists only when the block has at least
  // 599 bytes, which shorter, older property blocks do not.
  if (!dop || !dop->data || dop->data->count <= kDisplayBackgroundByte) return false;

  SetPropertyValue(drawing->shape.shapePrimaryOptions.properties, kFillColor, color);
  auto& fill = drawing->shape.shapePrimaryOptions.properties;
  // The old flags are merged in, with 0 for a property not yet set, which gives 0x00100010.
  SetPropertyValue(fill, kFillStyleBooleans, FindFoptValue(fill, kFillStyleBooleans).value_or(0) | kFilled | kUseFilled);
  dop->data->bytes[kDisplayBackgroundByte] |= kDisplayBackgroundBit;
  for (const auto& shape : shapes) {
    auto& list = shape->shapePrimaryOptions.properties;
    // The use bit stays set while the value bit is cleared, turning 0x00100010 into 0x00100000.
    // This states that there is no fill; without the use bit a reader would fall back to the
    // default, which is filled. The line is treated the same way.
    SetPropertyValue(list, kFillStyleBooleans, (FindFoptValue(list, kFillStyleBooleans).value_or(0) & ~kFilled) | kUseFilled);
    SetPropertyValue(list, kLineStyleBooleans, (FindFoptValue(list, kLineStyleBooleans).value_or(0) & ~kLine) | kUseLine);
  }
  return true;
}

}  // namespace doc97
