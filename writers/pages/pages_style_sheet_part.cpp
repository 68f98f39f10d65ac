/*
 * Prints the style sheet in two stages. Write opens the file, prints the named default styles and
 * starts the list of anonymous ones. After that the Register methods and the table style methods
 * turn the model's current records, or their own arguments, into styles under holder_, each naming
 * a default as its parent, and hand back an id. AddPage prints what has gathered and empties the
 * list. Counters live in the model but the last written records live here, so one part must stay
 * with one model.
 */
#include "writers/pages/pages_style_sheet_part.h"

#include <rapidxml/rapidxml.hpp>

#include <cmath>

#include "api/utf8_conversion.h"
#include "writers/ooxml/number_text.h"
#include "writers/ooxml/xml_text.h"
#include "writers/pages/pages_document_model.h"
#include "writers/pages/sf/sf_values.h"

namespace pages {

namespace {

// Wraps the new child with its parent's document, so calls can be nested to build an element
// within an element.
CXmlNode Child(CXmlNode parent, std::string_view name, bool unique = false) {
  return CXmlNode(parent.GetDocument(), parent.AddChild(name, unique));
}

// Name and ident are the same text. The ident is what anonymous styles give as sf:parent-ident, so
// a default renamed here must be renamed there too.
CXmlNode NamedStyle(CXmlNode styles, std::string_view element, std::string_view name) {
  CXmlNode style = Child(styles, element);
  style.SetAttributeString("sf:name", name);
  style.SetAttributeString("sf:ident", name);
  return style;
}

void WriteStroke(CXmlNode map, const PagesGraphicProperties& p) {
  // The outer sf:stroke is the property and the inner one its value. The colour needs
  // strokeColorFlag; the pattern is written either way.
  CXmlNode inner = Child(Child(map, "sf:stroke"), "sf:stroke");
  inner.SetAttributeString("sf:miter-limit", "4");
  inner.SetAttributeFloat("sf:width", p.strokeWidth);
  inner.SetAttributeString("sf:cap", "butt");
  inner.SetAttributeString("sf:join", "miter");
  if (p.strokeColorFlag)
    sf::WriteColor(inner, p.strokeRed, p.strokeGreen, p.strokeBlue, p.strokeAlpha, false);
  sf::WritePattern(inner, p.strokeKind, false);
}

void WriteOpacity(CXmlNode map, const PagesGraphicProperties& p) {
  sf::WriteFloatProperty(map, "sf:opacity", p.opacity);
}

void WriteTextWrap(CXmlNode map) {
  CXmlNode wrap = Child(Child(map, "sf:externalTextWrap"), "sf:external-text-wrap");
  wrap.SetAttributeString("sf:wrap-style", "tight");
  wrap.SetAttributeString("sf:floating-wrap-enabled", "false");
  wrap.SetAttributeString("sf:direction", "both");
  wrap.SetAttributeString("sf:attachment-wrap-type", "aligned");
  wrap.SetAttributeString("sf:floating-wrap-type", "directional");
  wrap.SetAttributeString("sf:margin", "12");
  wrap.SetAttributeString("sf:alpha-threshold", "0.5");
}

void WritePadding(CXmlNode map) {
  CXmlNode inner = Child(Child(map, "sf:padding"), "sf:padding");
  for (const char* side : {"sf:top", "sf:left", "sf:bottom", "sf:right"}) inner.SetAttributeString(side, "0");
}

CXmlNode PropertyMap(CXmlNode style) { return Child(style, "sf:property-map", true); }

// False for zero, negative values, NaN and infinity. The comparison already rejects NaN, so
// isfinite is there for positive infinity.
bool Positive(float value) { return value > 0 && std::isfinite(value); }

// Lengths that are not positive are left out, so a record of zeros yields a map with just the
// alignment, which is written even when it is 0.
void WriteParagraphProperties(CXmlNode map, const PagesParagraphProperties& p) {
  if (Positive(p.spaceBefore)) sf::WriteFloatProperty(map, "sf:spaceBefore", p.spaceBefore);
  // The element name is the format's own spelling.
  if (Positive(p.spaceAfter)) sf::WriteFloatProperty(map, "sf:spaceAter", p.spaceAfter);
  if (Positive(p.lineSpacing)) {
    CXmlNode spacing = Child(Child(map, "sf:lineSpacing"), "sf:linespacing");
    spacing.SetAttributeFloat("sf:amt", p.lineSpacing);
    spacing.SetAttributeString("sf:mode", "absolute");
  }
  // EnsureParagraph has already added the left indent: left 36 and first line -18 arrive as 18,
  // while left 10 and first line -18 arrive as -8 and are left out.
  if (Positive(p.firstLineIndent)) sf::WriteFloatProperty(map, "sf:firstLineIndent", p.firstLineIndent);
  if (Positive(p.leftIndent)) sf::WriteFloatProperty(map, "sf:leftIndent", p.leftIndent);
  if (Positive(p.rightIndent)) sf::WriteFloatProperty(map, "sf:rightIndent", p.rightIndent);
  if (p.alignment >= 0 && p.alignment <= 3) sf::WriteIntNumber(Child(map, "sf:alignment"), p.alignment);
}

// Four zero bytes stand for no colour. Opaque black is 0, 0, 0, 255 and so counts as one.
bool AnyByte(const uint8_t (&bytes)[4]) { return bytes[0] || bytes[1] || bytes[2] || bytes[3]; }

// The printed form of anonymous character styles, byte for byte as the
// part's printer writes elements (tab indentation, a line feed after every
// element, attribute values escaped). The text goes straight into the
// page's style list, which saves building and walking some thirty nodes for
// every change of run properties.
void AppendText(std::string& out, std::string_view text) { out.append(text); }

// An attribute value escaped as the printer escapes it.
void AppendValue(std::string& out, std::string_view value) {
  std::vector<char> escaped;
  AppendXmlEscaped(escaped, value, '\'');
  out.append(escaped.data(), escaped.size());
}

// Two tabs, because a property sits inside the property map, which sits inside the style element;
// AppendCharacterStyleText writes those outer levels with one tab and none.
void AppendOpen(std::string& out, std::string_view name) {
  AppendText(out, "\t\t<");
  AppendText(out, name);
  AppendText(out, ">\n");
}

void AppendClose(std::string& out, std::string_view name) {
  AppendText(out, "\t\t</");
  AppendText(out, name);
  AppendText(out, ">\n");
}

// A property holding one sf:number; `number` is digits, sign and point only.
void AppendNumber(std::string& out, std::string_view name, std::string_view number, std::string_view type) {
  AppendOpen(out, name);
  AppendText(out, "\t\t\t<sf:number sfa:number=\"");
  AppendText(out, number);
  AppendText(out, "\" sfa:type=\"");
  AppendText(out, type);
  AppendText(out, "\"/>\n");
  AppendClose(out, name);
}

void AppendEmpty(std::string& out, std::string_view name) {
  AppendText(out, "\t\t<");
  AppendText(out, name);
  AppendText(out, "/>\n");
}

void AppendNullColor(std::string& out, std::string_view name) {
  AppendOpen(out, name);
  AppendText(out, "\t\t\t<sf:null/>\n");
  AppendClose(out, name);
}

void AppendColor(std::string& out, std::string_view name, const uint8_t (&c)[4]) {
  AppendOpen(out, name);
  AppendText(out, "\t\t\t<sf:color xsi:type=\"sfa:calibrated-rgb-color-type\"");
  const char* channels[4] = {" sfa:r=\"", " sfa:g=\"", " sfa:b=\"", " sfa:a=\""};
  for (int i = 0; i < 4; ++i) {
    AppendText(out, channels[i]);
    // Bytes become fractions of one: 255 gives 1 and 51 gives 0.2.
    AppendText(out, DoubleToString(c[i] / 255.0));
    AppendText(out, "\"");
  }
  AppendText(out, "/>\n");
  AppendClose(out, name);
}

// The character style element with its property map: bold, italic,
// strikethrough and underline with their empty width and null colour, font
// name and size, the font and background colours when set, tracking.
void AppendCharacterStyleText(std::string& out, std::string_view id, const PagesCharacterProperties& p) {
  AppendText(out, "<sf:characterstyle sf:parent-ident=\"character-style-default\" sfa:ID=\"");
  AppendValue(out, id);
  AppendText(out, "\">\n\t<sf:property-map>\n");
  // Each flag is written as 1 or 0, not left out when clear: flags 5 gives bold 1, italic 0,
  // strikethru 0 and underline 1.
  AppendNumber(out, "sf:bold", (p.flags & 1) ? "1" : "0", "c");
  AppendNumber(out, "sf:italic", (p.flags & 2) ? "1" : "0", "c");
  AppendNumber(out, "sf:strikethru", (p.flags & 8) ? "1" : "0", "i");
  AppendEmpty(out, "sf:strikethruWidth");
  AppendNullColor(out, "sf:strikethruColor");
  AppendNumber(out, "sf:underline", (p.flags & 4) ? "1" : "0", "i");
  AppendEmpty(out, "sf:underlineWidth");
  AppendNullColor(out, "sf:underlineColor");
  std::string name;
  // A font name may hold characters that would break the attribute, so it is converted to UTF-8
  // and then escaped, unlike the numbers, which go out as they are.
  WideToUtf8(p.fontName.data(), p.fontName.size(), &name);
  AppendOpen(out, "sf:fontName");
  AppendText(out, "\t\t\t<sf:string sfa:string=\"");
  AppendValue(out, name);
  AppendText(out, "\"/>\n");
  AppendClose(out, "sf:fontName");
  AppendNumber(out, "sf:fontSize", FloatToString(p.fontSize), "f");
  if (AnyByte(p.color)) AppendColor(out, "sf:fontColor", p.color);
  if (AnyByte(p.background)) AppendColor(out, "sf:textBackground", p.background);
  AppendNumber(out, "sf:tracking", FloatToString(p.tracking), "f");
  AppendText(out, "\t</sf:property-map>\n</sf:characterstyle>\n");
}

// What sets the kinds of graphic style apart: the start of the id, completed by a counter, and the
// parent's ident, which WriteDefaults must define.
struct GraphicKind {
  const char* prefix;
  const char* parent;
};

// Indexed by the kind given to RegisterGraphicStyle, so the rows must keep the order of
// kPagesShapeStyle, kPagesImageStyle and the text box kind.
constexpr GraphicKind kGraphicKinds[3] = {{"shape-style-", "graphic-shape-style-default"},
                                          {"image-style-", "graphic-image-style-default"},
                                          {"textbox-style-", "graphic-textbox-style-default"}};

}  // namespace

// Anonymous styles pass true, the shape default false. With false no fill is written, even when
// fillFlag is set.
void WriteGraphicProperties(CXmlNode map, const PagesGraphicProperties& properties, bool opacityFirst) {
  if (opacityFirst) {
    WriteOpacity(map, properties);
    if (properties.fillFlag) {
      sf::WriteColor(Child(map, "sf:fill"), properties.fillRed, properties.fillGreen, properties.fillBlue,
                     properties.fillAlpha, false);
    }
    WriteStroke(map, properties);
  } else {
    WriteStroke(map, properties);
    WriteOpacity(map, properties);
  }
}

// Writes the styles that others name as parents. `textBox` affects the text box default alone; the
// shape and image defaults start from fresh records, so the model's current record does not reach
// them.
void CPagesStyleSheetPart::WriteDefaults(CXmlNode styles, const PagesGraphicProperties& textBox) {
  PropertyMap(NamedStyle(styles, "sf:sectionstyle", "section-style-default"));
  // A fresh record means full opacity, no fill and no stroke colour; just the width is raised from
  // 0 to 1.
  PagesGraphicProperties shape;
  shape.strokeWidth = 1.0f;
  WriteGraphicProperties(PropertyMap(NamedStyle(styles, "sf:graphic-style", "graphic-shape-style-default")), shape,
                         false);
  PagesGraphicProperties image;
  image.strokeKind = 5;
  image.strokeWidth = 1.0f;
  CXmlNode imageMap = PropertyMap(NamedStyle(styles, "sf:graphic-style", "graphic-image-style-default"));
  WriteTextWrap(imageMap);
  WriteOpacity(imageMap, image);
  WriteStroke(imageMap, image);
  PropertyMap(NamedStyle(styles, "sf:paragraphstyle", "paragraph-style-default"));
  PropertyMap(NamedStyle(styles, "sf:characterstyle", "character-style-default"));
  CXmlNode layoutMap = PropertyMap(NamedStyle(styles, "sf:layoutstyle", "layout-style-default"));
  Child(layoutMap, "sf:columns");
  Child(layoutMap, "sf:layoutContinuous");
  CXmlNode boxLayout = NamedStyle(styles, "sf:layoutstyle", "graphic-textbox-layout-style-default");
  boxLayout.SetAttributeString("sf:parent-ident", "layout-style-default");
  WritePadding(PropertyMap(boxLayout));
  CXmlNode boxMap = PropertyMap(NamedStyle(styles, "sf:graphic-style", "graphic-textbox-style-default"));
  WriteTextWrap(boxMap);
  // Opacity and stroke come from the model's graphic record as it stands when Write is called; its
  // fill is not used.
  WriteOpacity(boxMap, textBox);
  WriteStroke(boxMap, textBox);
  CXmlNode textLayout = NamedStyle(styles, "sf:layoutstyle", "graphic-text-layout-style-default");
  textLayout.SetAttributeString("sf:parent-ident", "layout-style-default");
  WritePadding(PropertyMap(textLayout));
  CXmlNode tabular = Child(styles, "sf:tabular-style", true);
  tabular.SetAttributeString("sf:ident", "tabular-default-style-id");
  tabular.SetAttributeString("sfa:ID", "sf:tabular-style-0");
  PropertyMap(tabular);
  // The parents the table styles name are defined here as well, so that
  // every reference of the document resolves.
  CXmlNode vector = Child(styles, "sf:vector-style");
  vector.SetAttributeString("sf:ident", "tabular-default-border-vector-style-id");
  vector.SetAttributeString("sfa:ID", "sf:vector-style-0");
  PropertyMap(vector);
  CXmlNode cell = Child(styles, "sf:cell-style");
  cell.SetAttributeString("sf:ident", "tabular-default-body-cell-style-id");
  cell.SetAttributeString("sfa:ID", "sf:cell-style-0");
  PropertyMap(cell);
}

// Prints in file order, the named styles before the anonymous list. When the model is null or the
// file cannot be opened, no holder is made, and the methods that add styles refuse to work while
// holder_ is null.
bool CPagesStyleSheetPart::Write(CPagesDocumentModel* model) {
  if (!model || !Open(model->packageFolder + L"stylesheet.xml")) return false;
  CXmlNode styles = CXmlNode::NewElement(GetDocument(), "sf:styles");
  WriteDefaults(styles, model->graphic);
  CPagesXmlPart::Write(kPagesStyleSheetStart);
  PrintNode(styles.GetNode(), true);
  CPagesXmlPart::Write(kPagesAnonStylesStart);
  // The tail is handed over and not written yet, since the anonymous styles still have to come
  // before it.
  SetTail(kPagesStyleSheetTail);
  // The holder comes from the part's document while the styles under it come from the pool, so it
  // stays usable after the pool is reset at a flush.
  CXmlNode holder = CXmlNode::NewElement(GetDocument(), "sf:anon-styles");
  holder_ = holder.GetNode();
  return true;
}

bool CPagesStyleSheetPart::AddPage() {
  FlushAnonymousStyles();
  return true;
}

// The order matters: the styles live in the pool, so they must be printed and taken off the holder
// before ResetPool. Counters and last records stay, so a style printed for an earlier page can
// still be reused by its id.
void CPagesStyleSheetPart::FlushAnonymousStyles() {
  if (!holder_) return;
  if (holder_->first_node()) PrintNode(holder_, false);
  DetachChildren(holder_);
  ResetPool();
}

// Sections get no anonymous style; they share the ident of the default one.
bool CPagesStyleSheetPart::GetSectionStyle(CPagesDocumentModel* model, std::string* id) const {
  if (!model || !holder_ || !id) return false;
  *id = "section-style-default";
  return true;
}

// Gives an id for the model's current graphic record. Just the latest record of each kind is
// compared, so shapes with records A, A, B, A get numbers 1, 1, 2, 3, and the third style repeats
// the first. Kinds are counted apart, so shape-style-1 and image-style-1 can both exist.
bool CPagesStyleSheetPart::RegisterGraphicStyle(int32_t kind, CPagesDocumentModel* model, std::string* id) {
  if (!model || !holder_ || !id || kind < 0 || kind > 2) return false;
  int32_t* counter = kind == kPagesShapeStyle   ? &model->shapeStyleCounter
                     : kind == kPagesImageStyle ? &model->imageStyleCounter
                                                : &model->textBoxStyleCounter;
  const GraphicKind& names = kGraphicKinds[kind];
  // A counter of 0 means no style of this kind exists yet. Without this test, a record equal to
  // the starting value of lastGraphic_ would get an id ending in 0 that names no style.
  if (*counter != 0 && model->graphic == lastGraphic_[kind]) {
    *id = names.prefix + std::to_string(*counter);
    return true;
  }
  ++*counter;
  *id = names.prefix + std::to_string(*counter);
  // Built in the pool, so the next flush drops it with the rest of the list.
  CXmlNode style(&GetPool(), MakePoolNode(holder_).AddChild("sf:graphic-style"));
  style.SetAttributeString("sf:parent-ident", names.parent);
  style.SetAttributeString("sfa:ID", *id);
  WriteGraphicProperties(PropertyMap(style), model->graphic, true);
  lastGraphic_[kind] = model->graphic;
  return true;
}

// Follows the reuse rule of RegisterGraphicStyle with a single counter. Fields are compared
// exactly, so line spacings of 12 and 12.01 make two styles.
bool CPagesStyleSheetPart::RegisterParagraphStyle(CPagesDocumentModel* model, std::string* id) {
  if (!model || !holder_ || !id) return false;
  if (model->paragraphStyleCounter != 0 && model->paragraph == lastParagraph_) {
    *id = "paragraph-style-" + std::to_string(model->paragraphStyleCounter);
    return true;
  }
  *id = "paragraph-style-" + std::to_string(++model->paragraphStyleCounter);
  CXmlNode style(&GetPool(), MakePoolNode(holder_).AddChild("sf:paragraphstyle"));
  style.SetAttributeString("sf:parent-ident", "paragraph-style-default");
  style.SetAttributeString("sfa:ID", *id);
  WriteParagraphProperties(PropertyMap(style), model->paragraph);
  lastParagraph_ = model->paragraph;
  return true;
}

// Remembers just the latest record as well: bold, plain and bold again make three styles.
bool CPagesStyleSheetPart::RegisterCharacterStyle(CPagesDocumentModel* model, std::string* id) {
  if (!model || !holder_ || !id) return false;
  if (model->characterStyleCounter != 0 && model->character == lastCharacter_) {
    *id = "character-style-" + std::to_string(model->characterStyleCounter);
    return true;
  }
  *id = "character-style-" + std::to_string(++model->characterStyleCounter);
  // The Append functions only add, so the text of the previous style has to go first.
  styleText_.clear();
  AppendCharacterStyleText(styleText_, *id, model->character);
  // One node carries the whole finished element, which keeps it in sequence with the other styles
  // registered before and after it.
  MakePoolNode(holder_).AppendChild(GetPool().NewNode(kXmlNodePi, {}, styleText_));
  lastCharacter_ = model->character;
  return true;
}

// Returns the inner sf:stroke, set to width 0, for the caller to adjust. That node lives in the
// pool, so changes must come before the next flush. A repeated `number` gives two styles with the
// same id, as nothing is compared here. Without a holder or id pointer the returned node is empty.
CXmlNode CPagesStyleSheetPart::NewTableBorderStyle(int32_t number, std::string* id) {
  if (!holder_ || !id) return {};
  *id = "table-border-" + std::to_string(number);
  CXmlNode style(&GetPool(), MakePoolNode(holder_).AddChild("sf:vector-style"));
  style.SetAttributeString("sf:parent-ident", "tabular-default-border-vector-style-id");
  style.SetAttributeString("sfa:ID", *id);
  CXmlNode stroke = Child(Child(PropertyMap(style), "sf:SFTStrokeProperty", true), "sf:stroke");
  stroke.SetAttributeString("sf:miter-limit", "4");
  stroke.SetAttributeString("sf:cap", "butt");
  stroke.SetAttributeString("sf:join", "miter");
  stroke.SetAttributeFloat("sf:width", 0.0f);
  CXmlNode color = Child(stroke, "sf:color");
  color.SetAttributeString("xsi:type", "sfa:calibrated-white-color-type");
  color.SetAttributeInt("sfa:w", 0);
  color.SetAttributeInt("sfa:a", 1);
  return stroke;
}

// Adds a style on each successful call without comparing it with earlier ones, so keeping `number`
// distinct is up to the caller.
bool CPagesStyleSheetPart::NewCellStyle(int32_t number, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
                                        std::string* id) {
  if (!holder_ || !id) return false;
  *id = "cell-style-" + std::to_string(number);
  CXmlNode style(&GetPool(), MakePoolNode(holder_).AddChild("sf:cell-style"));
  style.SetAttributeString("sf:parent-ident", "tabular-default-body-cell-style-id");
  style.SetAttributeString("sfa:ID", *id);
  sf::WriteColor(Child(PropertyMap(style), "sf:fill", true), red, green, blue, alpha, false);
  return true;
}

// Tables share one style, added while tableCounter is 0. The counter is not changed here, so it
// must be raised before the next call, or the same id would be written twice.
bool CPagesStyleSheetPart::GetTableStyle(CPagesDocumentModel* model, std::string* id) {
  if (!model || !holder_ || !id) return false;
  *id = "table-style-1";
  if (model->tableCounter == 0) {
    CXmlNode style(&GetPool(), MakePoolNode(holder_).AddChild("sf:tabular-style"));
    style.SetAttributeString("sf:parent-ident", "tabular-default-style-id");
    style.SetAttributeString("sfa:ID", *id);
    sf::WriteIntNumber(Child(PropertyMap(style), "sf:SFTTableBandedRowsProperty", true), 0);
  }
  return true;
}

}  // namespace pages
