/*
 * Builds a blank presentation in memory and returns its four streams by name: the document stream,
 * two property sets and the current user stream. Document, MainMaster and ModelSlide fill record
 * structs, which BlankPptStreams then writes one after another, noting the offset of each. The
 * persist directory stores those offsets, the user edit atom stores the directory's offset, and
 * the current user stream stores the edit's offset, so they have to be written in that order.
 * Shape ids, shape counts and persist ids are constants repeated in several functions and have to
 * be changed together.
 */
#include "writers/office97/ppt/tools/blank_ppt_streams.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "api/byte_vector_stream.h"
#include "writers/office97/officeart/client_anchor.h"
#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/record_init.h"
#include "writers/office97/officeart/sp_container.h"
#include "writers/office97/ppt/records/document_container.h"
#include "writers/office97/ppt/records/persist_records.h"
#include "writers/office97/ppt/records/slides.h"
#include "writers/office97/tools/property_set_writer.h"

namespace ppt97_tools {

namespace {

using namespace ppt97;
using Bytes = std::vector<uint8_t>;

// Shape ids: the main master is drawing 1 (1024 on), the model slide
// drawing 2 (2048 on).
constexpr uint32_t kMasterDrawing = 1;
// The drawing id shifted left by ten bits gives the first shape id: 2 << 10 = 2048.
constexpr uint32_t kSlideDrawing = 2;
// Links the model slide to its master: the master list entry and the slide's masterIdRef both have
// to hold this value.
constexpr uint32_t kMainMasterId = 0x80000000u;
// Used for the slide's list entry and for lastSlideIdRef in the user edit atom, which have to
// agree.
constexpr uint32_t kFirstSlideId = 0x100;
// ColorIndexStruct with index 0xFE: the RGB value itself; 0x08 in the high
// byte: a scheme colour index.
constexpr uint32_t kBlack = 0xFE000000u;
// Scheme(4) gives 0x08000004, entry 4 of the eight-colour scheme, so a shape using it follows the
// scheme and not a fixed RGB value.
constexpr uint32_t Scheme(uint32_t index) { return 0x08000000u | index; }

// Leaves the length at 0. Places that state a length themselves, such as the 28 bytes of the user
// edit atom, call SetRecordHeader directly.
void Header(OfficeArtRecordHeader& header, uint32_t ver, uint32_t instance, uint16_t type) {
  SetRecordHeader(header, ver, instance, type, 0);
}

// Widens each byte to one UTF-16 unit and writes no terminator, so the face has to be zeroed
// beforehand and the name shorter than 32 characters.
void PutName(uint16_t (&face)[32], const char* name) {
  for (size_t i = 0; name[i] && i < 32; ++i) face[i] = static_cast<uint8_t>(name[i]);
}

CString MakeCString(uint32_t instance, const std::wstring& text) {
  CString record;
  Header(record.header, 0, instance, kRecTypeCString);
  record.text = text;
  return record;
}

// Runs a record writer against a temporary stream and hands back the bytes, for use as the body of
// another record or as a stream of its own.
Bytes Written(const std::function<void(const Stream&)>& write) {
  auto stream = std::make_shared<CByteVectorStream>(uint32_t{0});
  write(stream);
  return stream->WrittenBytes();
}

// The body has to be complete by now, nested records with their headers included, because the
// length is taken from its size here.
OpaqueRecord Opaque(uint32_t ver, uint32_t instance, uint16_t type, const Bytes& body) {
  OpaqueRecord record;
  SetRecordHeader(record.rh, ver, instance, type, static_cast<uint32_t>(body.size()));
  record.data = body;
  return record;
}

// Lowest byte first: 0x00003D08 is stored as 08 3D 00 00.
void Put32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutRecord(Bytes& out, uint32_t ver, uint32_t instance, uint16_t type, const Bytes& body) {
  Bytes header(8);
  // The first two bytes hold the version in the low four bits and the instance above it: version
  // 0xF with instance 0 gives 0x000F. The record appended is 8 bytes longer than its body.
  const uint16_t first = static_cast<uint16_t>((instance << 4) | (ver & 0xF));
  std::memcpy(header.data(), &first, 2);
  std::memcpy(header.data() + 2, &type, 2);
  const uint32_t length = static_cast<uint32_t>(body.size());
  std::memcpy(header.data() + 4, &length, 4);
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), body.begin(), body.end());
}

// The zoom of a view: scale x and y as ratios, 24 unused bytes, the
// origin, and the variable-scale and draft flags.
Bytes ZoomViewInfoAtom(int32_t numer, int32_t denom) {
  Bytes body;
  for (int i = 0; i < 2; ++i) {
    Put32(body, static_cast<uint32_t>(numer));
    Put32(body, static_cast<uint32_t>(denom));
  }
  // The body adds up to 16 bytes of ratios, 24 unused, 8 for the origin and 4 for the flags and
  // padding, 52 in all. With its header the returned record has 60 bytes.
  body.resize(body.size() + 24, 0);
  Put32(body, 0);
  Put32(body, 0);
  body.push_back(0);  // fUseVarScale
  body.push_back(0);  // fDraftMode
  body.push_back(0);
  body.push_back(0);
  Bytes record;
  PutRecord(record, 0, 0, 0x03FD, body);
  return record;
}

// The document's view settings: normal view split, the slide view with
// its zoom and two centre guides, the notes text view, and one program tag
// naming the generator.
DocInfoListContainer DocInfoList() {
  DocInfoListContainer list;
  Header(list.rh, 0xF, 0, kRecTypeDocInfoList);
  Bytes normal;
  // 0x3D08 of 0x10000 is 15624 / 65536, about 24 percent for the left portion; the top portion
  // below is 0x8000 of 0x10000, one half.
  Put32(normal, 0x00003D08);  // left portion, as a ratio of 0x10000ths
  Put32(normal, 0x00010000);
  Put32(normal, 0x00008000);  // top portion
  Put32(normal, 0x00010000);
  normal.insert(normal.end(), {1, 1, 0, 0});  // vertical and horizontal bars restored
  Bytes normalContainer;
  PutRecord(normalContainer, 0, 0, 0x0415, normal);
  list.rgChildRec.push_back(Opaque(0xF, 0, 0x0414, normalContainer));

  Bytes slideView;
  PutRecord(slideView, 0, 0, 0x03FE, Bytes{0, 0, 1});  // guides off, snap to shapes
  // A scale of 33/100 for the slide view. The result is already a full record with its header, so
  // it is appended as it is and not wrapped again.
  const Bytes zoom = ZoomViewInfoAtom(33, 100);
  slideView.insert(slideView.end(), zoom.begin(), zoom.end());
  for (uint32_t type : {0u, 1u}) {
    Bytes guide;
    Put32(guide, type);
    // Guide positions are half the slide size set in Document: 4320 / 2 = 2160 for type 0 and 5760
    // / 2 = 2880 for type 1. A different slide size needs different values here.
    Put32(guide, type == 0 ? 2160 : 2880);
    PutRecord(slideView, 0, 0, 0x03FB, guide);
  }
  list.rgChildRec.push_back(Opaque(0xF, 0, 0x03FA, slideView));
  list.rgChildRec.push_back(Opaque(0xF, 0, 0x0413, ZoomViewInfoAtom(100, 100)));

  // A string tag is a pair of strings told apart by their instance, 0 for the name and 1 for the
  // value. The pair is wrapped in a string tag record, and that in the program tags container.
  Bytes tag = Written([](const Stream& s) {
    CString name = MakeCString(0, L"Generator");
    CString value = MakeCString(1, L"Vantrel");
    WriteCString(name, s);
    WriteCString(value, s);
  });
  Bytes tags;
  PutRecord(tags, 0xF, 0, kRecTypeProgStringTag, tag);
  list.rgChildRec.push_back(Opaque(0xF, 0, kRecTypeProgTags, tags));
  return list;
}

TextCFException CharacterDefaults(uint16_t size) {
  TextCFException cf;
  // A mask bit marks a property as present, so the five bits here go with the five fields set
  // below. A field set without its bit would not count.
  cf.masks = 0x10000 | 0x20000 | 0x40000 | 0x200000 | 0x400000;
  // The font references are indices into the font collection. Index 0 is the Arial entry added in
  // InitEnvironment, which therefore has to stay first.
  cf.fontRef = 0;
  cf.oldEAFontRef = 0;
  cf.ansiFontRef = 0;
  cf.fontSize = size;
  cf.color = kBlack;
  return cf;
}

void InitEnvironment(DocumentTextInfoContainer& info) {
  Header(info.rh, 0xF, 0, kRecTypeEnvironment);
  Header(info.kinsoku.rh, 0xF, 2, kRecTypeKinsoku);
  Header(info.kinsoku.kinsokuAtom.rh, 0, 3, kRecTypeKinsokuAtom);
  info.kinsoku.kinsokuAtom.level = 0;

  Header(info.fontCollection.rh, 0xF, 0, kRecTypeFontCollection);
  // Entry 0 is also the template that FindOrAddFont copies for a new font, so its character set,
  // flags and pitch pass on to later fonts.
  FontCollectionEntry arial;
  Header(arial.fontEntityAtom.rh, 0, 0, kRecTypeFontEntityAtom);
  PutName(arial.fontEntityAtom.lfFaceName, "Arial");
  arial.fontEntityAtom.lfCharSet = 0;
  arial.fontEntityAtom.fontTypeFlags = 0x04;     // TrueType
  arial.fontEntityAtom.lfPitchAndFamily = 0x22;  // variable pitch, Swiss
  info.fontCollection.entries.push_back(arial);

  Header(info.textCFDefaultsAtom.rh, 0, 0, kRecTypeTextCFExceptionAtom);
  info.textCFDefaultsAtom.cf = CharacterDefaults(18);
  Header(info.textPFDefaultsAtom.rh, 0, 0, kRecTypeTextPFExceptionAtom);
  info.textPFDefaultsAtom.pf.masks = 0x800 | 0x1000;  // left aligned, single spacing
  info.textPFDefaultsAtom.pf.textAlignment = 0;
  info.textPFDefaultsAtom.pf.lineSpacing = 100;
  Header(info.defaultRulerAtom.rh, 0, 0, kRecTypeDefaultRulerAtom);
  // The two mask bits announce the tab size and the level count. At 576 units to the inch, the
  // default tab is one inch.
  info.defaultRulerAtom.ruler.rulerMask = 0x1 | 0x2;
  info.defaultRulerAtom.ruler.defaultTabSize = 576;
  info.defaultRulerAtom.ruler.cLevels = 1;
  Header(info.textSIDefaultsAtom.rh, 0, 0, kRecTypeTextSIExceptionAtom);
  info.textSIDefaultsAtom.si.masks = 0x2 | 0x4;
  info.textSIDefaultsAtom.si.lid = 0x0409;
  info.textSIDefaultsAtom.si.altLid = 0x0409;
  // Instance 4 is the text type for other text. Being below 5, it gives the levels no level field
  // of their own.
  Header(info.textMasterStyleAtom.rh, 0, 4, kRecTypeTextMasterStyleAtom);
  info.textMasterStyleAtom.cLevels = 1;
  info.textMasterStyleAtom.levels[0].pf.masks = 0x800;
  info.textMasterStyleAtom.levels[0].cf = CharacterDefaults(18);
}

void InitDrawingGroup(DrawingGroupContainer& group) {
  Header(group.rh, 0xF, 0, kRecTypeDrawingGroup);
  officeart::CDggContainerData& dgg = group.OfficeArtDgg;
  Header(dgg.header, 0xF, 0, officeart::kRecTypeDggContainer);
  officeart::InitFdggHeader(dgg.drawingGroup.header);
  // The master uses 1024 and 1025, the model slide 2048 to 2051.
  dgg.drawingGroup.spidMax = 2052;
  // These totals repeat by hand what MainMaster and ModelSlide build: 2 + 4 = 6 shapes in 2
  // drawings. Each pair below holds a drawing id and the number of shape ids used in its block,
  // and cidcl is the number of pairs plus one, 2 + 1 = 3. A shape added to either drawing changes
  // spidMax, cspSaved and its pair.
  dgg.drawingGroup.cspSaved = 6;
  dgg.drawingGroup.cdgSaved = 2;
  dgg.drawingGroup.rgidcl = {{kMasterDrawing, 2}, {kSlideDrawing, 4}};
  dgg.drawingGroup.cidcl = 3;
  officeart::InitSplitMenuColorsHeader(dgg.splitColors.header);
  dgg.splitColors.colors = {0x0800000D, 0x0800000C, 0x08000017, 0x100000F7};
}

void AddProperty(officeart::CFoptRecord& fopt, uint16_t id, uint32_t value) {
  auto property = officeart::CreateFoptProperty(id);
  property->SetValue(value);
  // The two lists run in parallel, so a simple property still takes an empty slot in the second.
  // Properties stay in call order without sorting; the callers pass the ids in ascending order.
  fopt.properties.entries.push_back(property);
  fopt.properties.complexParts.push_back(nullptr);
}

std::shared_ptr<officeart::CSpContainerData> Shape(uint32_t spid, uint32_t shapeType, uint32_t flags) {
  auto shape = std::make_shared<officeart::CSpContainerData>();
  officeart::InitSpContainerHeaders(*shape);
  // The shape type is kept in the instance of the shape record's header, so it has to be set after
  // the headers are initialised. The property table starts empty, for AddProperty to fill and
  // Finish to close.
  SetRecordInstance(shape->shapeProp.header, shapeType);
  shape->shapeProp.spid = spid;
  shape->shapeProp.flags = flags;
  officeart::InitFoptHeader(shape->shapePrimaryOptions.header);
  return shape;
}

// The header's instance carries the number of properties, so this has to follow the last
// AddProperty for the shape.
void Finish(officeart::CFoptRecord& fopt) { officeart::SetFoptInstanceToCount(fopt); }

// Mind the argument order: top, left, right, bottom. The text box's 1000, 1000, 4760, 1500 is 3760
// units wide and 500 high.
void Anchor(officeart::CSpContainerData& shape, int32_t top, int32_t left, int32_t right, int32_t bottom) {
  InitClientAnchorHeader(shape.clientAnchor);
  SetClientAnchorSmall(shape.clientAnchor, top, left, right, bottom);
}

std::shared_ptr<officeart::CSpContainerData> Background(uint32_t spid) {
  auto shape = Shape(spid, 1, 0x400 | officeart::kFspHaveSpt);
  AddProperty(shape->shapePrimaryOptions, 0x0181, Scheme(0));  // fillColor: background
  AddProperty(shape->shapePrimaryOptions, 0x0183, Scheme(1));  // fillBackColor
  // The slide size in EMU: 914400 / 576 is 1587.5 per unit, cut to 1587, so 5760 units give
  // 9141120. Both this and the height below have to follow the slide size in Document.
  AddProperty(shape->shapePrimaryOptions, 0x0193, 5760u * 1587);
  AddProperty(shape->shapePrimaryOptions, 0x0194, 4320u * 1587);
  AddProperty(shape->shapePrimaryOptions, 0x01BF, 0x00120012);  // filled, no hit test
  // In these flag properties the high half says which flags are set here and the low half gives
  // their values: 0x00080000 turns flag 0x8 off, and 0x00010001 turns flag 0x1 on.
  AddProperty(shape->shapePrimaryOptions, 0x01FF, 0x00080000);  // no line
  AddProperty(shape->shapePrimaryOptions, 0x033F, 0x00010001);  // fBackground
  Finish(shape->shapePrimaryOptions);
  return shape;
}

void InitDrawing(CSlideData& drawing, uint32_t id) {
  InitSlideDrawing(drawing, id);
  // At this point the drawing holds just the group shape, whose id is id << 10. A caller that adds
  // shapes has to raise both numbers.
  drawing.drawing.drawingData.csp = 1;
  drawing.drawing.drawingData.spidCur = id << 10;
}

// The client text box of the model text box: one "*" typed as other text,
// with its style runs, a date field and its language run.
ppt97::OfficeArtClientTextbox ModelText() {
  ppt97::OfficeArtClientTextbox box;
  InitClientTextboxHeader(box.rh);
  auto header = std::make_shared<TextHeaderAtom>();
  InitTextHeaderAtom(*header);
  box.records.push_back(MakeTextRecord(header));
  auto chars = std::make_shared<TextCharsAtom>();
  InitTextCharsAtom(*chars);
  chars->textChars = L"*";
  box.records.push_back(MakeTextRecord(chars));
  auto style = std::make_shared<StyleTextPropAtom>();
  InitStyleTextPropAtom(*style);
  TextPFRun paragraph;
  InitTextPFRun(paragraph);
  // Run counts cover the "*" and the paragraph end after it, 1 + 1 = 2. The character run below
  // and the language run use the same count, so a longer text changes all three.
  paragraph.count = 2;
  style->rgTextPFRun.push_back(paragraph);
  TextCFRun run;
  InitTextCFRun(run);
  run.count = 2;
  // Just the font size is marked as present; the other character properties are left to the
  // inherited style.
  run.cf.masks = 0x20000;
  run.cf.fontSize = 18;
  style->rgTextCFRun.push_back(run);
  box.records.push_back(MakeTextRecord(style));
  auto date = std::make_shared<GenericDateMCAtom>();
  SetRecordHeader(date->rh, 0, 0, kRecTypeGenericDateMCAtom, 4);
  // The index of the character the date field stands for, the "*" at 0. The record length of 4 is
  // the size of this field.
  date->position = 0;
  box.records.push_back(MakeTextRecord(date));
  auto special = std::make_shared<TextSpecialInfoAtom>();
  InitTextSpecialInfoAtom(*special);
  TextSIRun language;
  InitTextSIRun(language);
  language.count = 2;
  language.si.masks = 0x1 | 0x2 | 0x4 | 0x20;
  language.si.lid = 0x0409;
  language.si.altLid = 0x0409;
  special->rgSIRun.push_back(language);
  box.records.push_back(MakeTextRecord(special));
  return box;
}

std::shared_ptr<MainMasterContainer> MainMaster() {
  auto master = std::make_shared<MainMasterContainer>();
  Header(master->rh, 0xF, 0, kRecTypeMainMaster);
  InitSlideAtom(master->slideAtom);
  master->slideAtom.geom = 1;  // title and body
  ColorSchemeAtom scheme{};
  Header(scheme.rh, 0, 6, kRecTypeColorSchemeAtom);
  // The order matters, since Scheme(n) refers to entry n: 0 is the white background and 1 the
  // black text. The same table goes into the master's scheme list and into its own scheme further
  // down.
  const ColorStruct colors[8] = {{255, 255, 255, 0}, {0, 0, 0, 0},       {128, 128, 128, 0}, {0, 0, 0, 0},
                                 {187, 224, 227, 0}, {51, 51, 153, 0},   {0, 153, 153, 0},   {153, 204, 0, 0}};
  std::memcpy(scheme.rgSchemeColor, colors, sizeof colors);
  master->rgSchemeListElementColorSchemeAtom.push_back(scheme);
  // Title, body, notes and other text, one level each but the body's five.
  for (uint32_t type : {0u, 1u, 2u, 4u}) {
    TextMasterStyleAtom style;
    // Has to come before Header, because it resets the record header, and before cLevels is set,
    // because it resets that to 0.
    InitTextMasterStyle(style);
    Header(style.rh, 0, type, kRecTypeTextMasterStyleAtom);
    style.cLevels = type == 1 ? 5 : 1;
    for (uint16_t level = 0; level < style.cLevels; ++level) {
      style.levels[level].pf.masks = 0x800 | 0x1000 | 0x100 | 0x400;
      style.levels[level].pf.textAlignment = type == 0 ? 1 : 0;
      style.levels[level].pf.lineSpacing = 100;
      // The five body levels get 0, 576, 1152, 1728 and 2304, one inch more for each level.
      style.levels[level].pf.leftMargin = static_cast<uint16_t>(level * 576);
      style.levels[level].pf.indent = static_cast<uint16_t>(level * 576);
      // Titles get size 44. Body levels step down by four: 32, 28, 24, 20, 16. Notes and other
      // text have one level, at 32.
      style.levels[level].cf = CharacterDefaults(type == 0 ? 44 : static_cast<uint16_t>(32 - 4 * level));
    }
    master->rgTextMasterStyle.push_back(style);
  }
  InitDrawing(master->drawing, kMasterDrawing);
  // Replaces the values from InitDrawing now that there are two shapes, the group 1024 and the
  // background 1025, the last id in use.
  master->drawing.drawing.drawingData.csp = 2;
  master->drawing.drawing.drawingData.spidCur = (kMasterDrawing << 10) + 1;
  master->drawing.drawing.shape = *Background((kMasterDrawing << 10) + 1);
  InitSlideSchemeColorSchemeAtom(master->slideSchemeColorSchemeAtom);
  std::memcpy(master->slideSchemeColorSchemeAtom.rgSchemeColor, colors, sizeof colors);
  return master;
}

std::shared_ptr<SlideContainer> ModelSlide(const ColorSchemeAtom& scheme) {
  auto slide = std::make_shared<SlideContainer>();
  // Goes first because it fills in the headers and makes the drawing with its group shape, which
  // the code below extends. Drawing id 2 is well within the limit of 4095.
  InitSlide(*slide, kSlideDrawing);
  slide->slideAtom.geom = 0x10;  // blank layout
  slide->slideAtom.masterIdRef = kMainMasterId;
  slide->slideAtom.slideFlags = 0x7;  // master objects, scheme and background
  const uint32_t base = kSlideDrawing << 10;
  officeart::CDgContainerData& dg = slide->drawing.drawing;

  auto text = Shape(base + 1, 202, officeart::kFspHaveAnchor | officeart::kFspHaveSpt);
  AddProperty(text->shapePrimaryOptions, 0x0080, 0);           // lTxid
  AddProperty(text->shapePrimaryOptions, 0x00BF, 0x00020002);  // fit shape to text
  AddProperty(text->shapePrimaryOptions, 0x0181, Scheme(4));
  AddProperty(text->shapePrimaryOptions, 0x0183, Scheme(0));
  AddProperty(text->shapePrimaryOptions, 0x01BF, 0x00100000);  // no fill
  AddProperty(text->shapePrimaryOptions, 0x01C0, Scheme(1));
  AddProperty(text->shapePrimaryOptions, 0x01FF, 0x00080000);  // no line
  AddProperty(text->shapePrimaryOptions, 0x0201, Scheme(2));
  Finish(text->shapePrimaryOptions);
  Anchor(*text, 1000, 1000, 4760, 1500);
  text->clientTextbox = ModelText();
  // The text box and the line become members of the group, while the background is stored in the
  // drawing's own shape field further down.
  dg.groupShape.members.push_back(officeart::MakeGroupMember(text));

  auto line = Shape(base + 2, 20, officeart::kFspHaveAnchor | officeart::kFspHaveSpt);
  AddProperty(line->shapePrimaryOptions, 0x0144, 4);           // shapePath: complex
  AddProperty(line->shapePrimaryOptions, 0x017F, 0x00010001);  // geometry: fill allowed
  AddProperty(line->shapePrimaryOptions, 0x0181, Scheme(4));
  AddProperty(line->shapePrimaryOptions, 0x01BF, 0x00100000);  // no fill
  AddProperty(line->shapePrimaryOptions, 0x01C0, Scheme(1));   // line colour: text
  AddProperty(line->shapePrimaryOptions, 0x01CB, 9525);        // 0.75 pt
  AddProperty(line->shapePrimaryOptions, 0x01FF, 0x00180018);  // line on, hit test
  Finish(line->shapePrimaryOptions);
  // Top and bottom are both 2000, so the line is horizontal and runs from 1000 to 4760.
  Anchor(*line, 2000, 1000, 4760, 2000);
  dg.groupShape.members.push_back(officeart::MakeGroupMember(line));

  dg.shape = *Background(base + 3);
  // Counts the group shape, the text box, the line and the background; this is the 4 in the
  // drawing group's pair for drawing 2.
  dg.drawingData.csp = 4;
  dg.drawingData.spidCur = base + 3;
  slide->slideSchemeColorSchemeAtom.rh = scheme.rh;
  std::memcpy(slide->slideSchemeColorSchemeAtom.rgSchemeColor, scheme.rgSchemeColor, sizeof scheme.rgSchemeColor);
  return slide;
}

std::shared_ptr<DocumentContainer> Document() {
  auto document = std::make_shared<DocumentContainer>();
  Header(document->rh, 0xF, 0, kRecTypeDocument);
  DocumentAtom& atom = document->documentAtom;
  Header(atom.rh, 1, 0, kRecTypeDocumentAtom);
  // At 576 units to the inch the slide is 10 by 7.5 inches, and the notes page has the same sides
  // swapped.
  atom.slideSize = {5760, 4320};
  atom.notesSize = {4320, 5760};
  atom.serverZoom = {5, 10};
  atom.firstSlideNumber = 1;
  atom.slideSizeType = 0;
  atom.fShowComments = 1;
  InitEnvironment(document->documentTextInfo);
  InitDrawingGroup(document->drawingGroup);

  // Both lists have the same record type; instance 1 marks the master list and instance 0 the
  // slide list.
  Header(document->masterList.rh, 0xF, 1, kRecTypeSlideListWithText);
  SlidePersistAtom master;
  InitSlidePersistAtom(master);
  // Persist ids follow the order in which BlankPptStreams writes the records: document 1, master
  // 2, slide 3. Changing that order without these ids would point them at the wrong record.
  master.persistIdRef = 2;
  master.slideId = kMainMasterId;
  document->masterList.persistAtoms.push_back(master);

  document->docInfoList = DocInfoList();

  Header(document->slideList.rh, 0xF, 0, kRecTypeSlideListWithText);
  auto slide = std::make_shared<SlidePersistAtom>();
  InitSlidePersistAtom(*slide);
  slide->persistIdRef = 3;
  slide->slideId = kFirstSlideId;
  // Has to equal the number of text headers that follow the entry in the list, here the title and
  // the body from the loop below.
  slide->cTexts = 2;
  document->slideList.children.push_back(MakeTextRecord(slide));
  for (uint32_t type : {0u, 1u}) {
    auto header = std::make_shared<TextHeaderAtom>();
    InitTextHeaderAtom(*header);
    SetRecordInstance(header->rh, type);
    header->textType = type;
    document->slideList.children.push_back(MakeTextRecord(header));
    auto special = std::make_shared<TextSpecialInfoAtom>();
    InitTextSpecialInfoAtom(*special);
    TextSIRun language;
    InitTextSIRun(language);
    // These texts have no characters, so the language run covers just the paragraph end.
    language.count = 1;
    language.si.masks = 0x2;
    language.si.lid = 0x0409;
    special->rgSIRun.push_back(language);
    document->slideList.children.push_back(MakeTextRecord(special));
  }
  Header(document->endDocumentAtom.rh, 0, 0, kRecTypeEndDocumentAtom);
  return document;
}

Bytes SummaryInformation() {
  using namespace office97_tools;
  // Property 1 is the code page the strings are stored in, 1252. Both file times are 0 and do not
  // come from the clock.
  return PropertySetStream(SummaryInformationId(),
                           {Int16Property(1, 1252), StringProperty(2, ""), StringProperty(9, "1"),
                            StringProperty(18, "Vantrel"), FileTimeProperty(12, 0), FileTimeProperty(13, 0),
                            Int32Property(14, 1)},
                           0);
}

Bytes DocumentSummaryInformation() {
  using namespace office97_tools;
  // The version property packs the major number into the high half: 11 << 16 | 9999 is 730895.
  return PropertySetStream(DocumentSummaryInformationId(),
                           {Int16Property(1, 1252), Int32Property(7, 1),
                            BoolProperty(11, false), BoolProperty(16, false), BoolProperty(19, false),
                            BoolProperty(22, false), Int32Property(23, 11 << 16 | 9999)},
                           0);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> BlankPptStreams() {
  auto document = Document();
  auto master = MainMaster();
  // Needs the master first, because the slide takes over a copy of its colour scheme.
  auto slide = ModelSlide(master->slideSchemeColorSchemeAtom);
  auto stream = std::make_shared<CByteVectorStream>(uint32_t{0});
  const Stream out = stream;
  std::vector<uint32_t> offsets;
  // Each offset is taken just before its record is written, so offsets[0] is the document,
  // offsets[1] the master and offsets[2] the slide.
  offsets.push_back(static_cast<uint32_t>(out->Tell()));
  WriteDocumentContainer(*document, out);
  offsets.push_back(static_cast<uint32_t>(out->Tell()));
  WriteMainMasterContainer(*master, out);
  offsets.push_back(static_cast<uint32_t>(out->Tell()));
  WriteSlideContainer(*slide, out);

  PersistDirectoryAtom directory;
  Header(directory.rh, 0, 0, kRecTypePersistDirectoryAtom);
  // One run of ids starting at 1, so offset i belongs to persist id i + 1.
  directory.entries.push_back({1, offsets});
  const uint32_t directoryOffset = static_cast<uint32_t>(out->Tell());
  WritePersistDirectoryAtom(directory, out);

  UserEditAtom edit{};
  SetRecordHeader(edit.rh, 0, 0, kRecTypeUserEditAtom, 28);
  edit.lastSlideIdRef = kFirstSlideId;
  edit.version = 0;
  edit.minorVersion = 0;
  edit.majorVersion = 3;
  // Zero because no earlier edit exists; this is the first and only one.
  edit.offsetLastEdit = 0;
  edit.offsetPersistDirectory = directoryOffset;
  edit.docPersistIdRef = 1;
  // The highest persist id given out so far, that of the slide. It has to grow with any further
  // record in the directory.
  edit.persistIdSeed = 3;
  edit.lastView = 1;  // slide view
  const uint32_t editOffset = static_cast<uint32_t>(out->Tell());
  WriteUserEditAtom(edit, out);

  CurrentUserAtom user;
  SetRecordHeader(user.fixed.rh, 0, 0, kRecTypeCurrentUserAtom, 0);
  user.fixed.size = 20;
  user.fixed.headerToken = 0xE391C05Fu;
  // An offset into the document stream, although the record itself goes into a stream of its own.
  user.fixed.offsetToCurrentEdit = editOffset;
  user.fixed.docFileVersion = 0x03F4;
  user.fixed.majorVersion = 3;
  user.fixed.minorVersion = 0;
  // No user: the file was made by no one whose name is known.
  user.relVersion = 8;
  const Bytes currentUser = Written([&](const Stream& s) { WriteCurrentUserAtom(user, s); });

  // In the third name the literal is split after \x05 because D is a hex digit and would be read
  // as part of the escape. The S in the second name is not one, so that name needs no split.
  return {
      {"/PowerPoint Document", stream->WrittenBytes()},
      {"/\x05SummaryInformation", SummaryInformation()},
      {"/\x05" "DocumentSummaryInformation", DocumentSummaryInformation()},
      {"/Current User", currentUser},
  };
}

}  // namespace ppt97_tools
