/*
 * Holds the fixed strings that identify vocabularies, links between parts and kinds of parts in an
 * Office Open XML package. ns values go into xmlns declarations, rel values into the Type
 * attribute of relationships, and content_type values into the package's content type list.
 * Several names, such as kCoreProperties and kCustomXml, occur in more than one of these
 * namespaces with different strings, so the qualifier decides the meaning and a using-directive
 * for two of them would make such names ambiguous. Consumers compare the strings character by
 * character, so case, hyphens and trailing slashes must stay exactly as they are.
 */
#pragma once

// The namespace URIs and relationship types of Office Open XML documents:
// the transitional vocabularies (WordprocessingML, SpreadsheetML,
// PresentationML, DrawingML, VML and the shared schemas), the packaging
// conventions, markup compatibility, the Dublin Core and W3C namespaces the
// document properties use, and the published Office extension namespaces.
// Every writer takes its URIs from here.

namespace ooxml {

// --- Namespaces, named after their usual prefix.
namespace ns {

// Packaging conventions.
inline constexpr char kContentTypes[] = "http://schemas.openxmlformats.org/package/2006/content-types";
// The vocabulary of the .rels parts themselves. kR is the one for r:id attributes inside ordinary
// parts; swapping the two leaves references that do not resolve.
inline constexpr char kRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
// The root of the core properties part, whose children come mostly from kDc and kDcTerms, so those
// must be declared with it.
inline constexpr char kCoreProperties[] =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
// Package-specific elements inside an XML signature, not the signature vocabulary itself.
inline constexpr char kDigitalSignature[] =
    "http://schemas.openxmlformats.org/package/2006/digital-signature";
// Markup compatibility and extensibility (mc).
inline constexpr char kMc[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Shared document schemas.
inline constexpr char kR[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Differs from rel::kExtendedProperties only by the missing "relationships/" step, so the two are
// easily confused.
inline constexpr char kExtendedProperties[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
// Each custom property wraps its value in an element from kVt, so a part with properties needs
// both namespaces.
inline constexpr char kCustomProperties[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
// Typed values such as vt:lpwstr, shared by the extended and the custom properties.
inline constexpr char kVt[] = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
// Office's own math markup, which is not MathML.
inline constexpr char kM[] = "http://schemas.openxmlformats.org/officeDocument/2006/math";
inline constexpr char kBibliography[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";
// Describes a custom XML item in its properties part; the item's own content keeps whatever
// namespace its data has.
inline constexpr char kCustomXml[] = "http://schemas.openxmlformats.org/officeDocument/2006/customXml";
inline constexpr char kCharacteristics[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/characteristics";
inline constexpr char kSharedTypes[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/sharedTypes";
// Sits beside "officeDocument" in the path rather than below it, so it cannot be built from the
// same prefix as its neighbours.
inline constexpr char kSchemaLibrary[] = "http://schemas.openxmlformats.org/schemaLibrary/2006/main";

// The three document vocabularies.
inline constexpr char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Usually declared as the default namespace in sheet parts, with no prefix at all.
inline constexpr char kX[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char kP[] = "http://schemas.openxmlformats.org/presentationml/2006/main";

// DrawingML.
inline constexpr char kA[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
// Serves twice: as the namespace of chart elements and as the uri of a:graphicData that announces
// a chart. kDgm and kPic are used in the same two ways.
inline constexpr char kC[] = "http://schemas.openxmlformats.org/drawingml/2006/chart";
// Shapes drawn on top of a chart; their part is reached from the chart through
// rel::kChartUserShapes.
inline constexpr char kCdr[] = "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing";
inline constexpr char kDgm[] = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
// The graphic-data kind of DrawingML tables (no prefix of its own).
inline constexpr char kDrawingTable[] = "http://schemas.openxmlformats.org/drawingml/2006/table";
inline constexpr char kLc[] = "http://schemas.openxmlformats.org/drawingml/2006/lockedCanvas";
inline constexpr char kPic[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";
// Anchors drawings to cells, while kWp places them in Word text. The shapes' formatting inside
// comes from kA in both cases.
inline constexpr char kXdr[] = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline constexpr char kWp[] = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr char kComp[] = "http://schemas.openxmlformats.org/drawingml/2006/compatibility";

// VML and the legacy Office vocabularies beside it.
inline constexpr char kV[] = "urn:schemas-microsoft-com:vml";
// This group uses URNs instead of http addresses, and the colons are part of the name.
inline constexpr char kO[] = "urn:schemas-microsoft-com:office:office";
// Belongs with VML, as in w10:wrap, and is no newer version of kW despite the similar constant
// name.
inline constexpr char kW10[] = "urn:schemas-microsoft-com:office:word";
// By custom its prefix in VML is x, the same as for SpreadsheetML, so go by the URI and not by the
// prefix.
inline constexpr char kExcel[] = "urn:schemas-microsoft-com:office:excel";
inline constexpr char kPowerPoint[] = "urn:schemas-microsoft-com:office:powerpoint";

// Document properties: Dublin Core, DCMI and XML Schema instances.
inline constexpr char kDc[] = "http://purl.org/dc/elements/1.1/";
// The created and modified times carry xsi:type="dcterms:W3CDTF". That value names a prefix, so
// this namespace must be declared under exactly the prefix written there.
inline constexpr char kDcTerms[] = "http://purl.org/dc/terms/";
inline constexpr char kDcmiType[] = "http://purl.org/dc/dcmitype/";
// Unlike the three Dublin Core names above, this one has no trailing slash.
inline constexpr char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";
// XML binds the prefix xml to this name by itself, so xml:space needs no declaration; no other
// prefix may be bound to it.
inline constexpr char kXml[] = "http://www.w3.org/XML/1998/namespace";

// Office extensions of WordprocessingML.
inline constexpr char kWne[] = "http://schemas.microsoft.com/office/word/2006/wordml";
// Markup from an extension namespace needs its prefix listed in mc:Ignorable, or an
// mc:AlternateContent around it, for consumers that do not know it. Each prefix listed there must
// also be declared.
inline constexpr char kW14[] = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr char kW15[] = "http://schemas.microsoft.com/office/word/2012/wordml";
inline constexpr char kW16se[] = "http://schemas.microsoft.com/office/word/2015/wordml/symex";
inline constexpr char kW16cid[] = "http://schemas.microsoft.com/office/word/2016/wordml/cid";
inline constexpr char kWp14[] = "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";
inline constexpr char kWpc[] = "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";
inline constexpr char kWpg[] = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
inline constexpr char kWpi[] = "http://schemas.microsoft.com/office/word/2010/wordprocessingInk";
// Shapes in this namespace normally stand in an mc:Choice with Requires="wps", next to a fallback
// for older consumers. Requires names the prefix, so it must match the declaration.
inline constexpr char kWps[] = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// Office extensions of DrawingML.
inline constexpr char kA14[] = "http://schemas.microsoft.com/office/drawing/2010/main";
inline constexpr char kA15[] = "http://schemas.microsoft.com/office/drawing/2012/main";
inline constexpr char kA16[] = "http://schemas.microsoft.com/office/drawing/2014/main";
// The path breaks the pattern of the three names above, so it cannot be derived from the 14 in the
// constant's name.
inline constexpr char kC14[] = "http://schemas.microsoft.com/office/drawing/2007/8/2/chart";
inline constexpr char kCx[] = "http://schemas.microsoft.com/office/drawing/2014/chartex";
// The chart-extension namespaces of the later Office releases, named by date.
inline constexpr char kCx1[] = "http://schemas.microsoft.com/office/drawing/2015/9/8/chartex";
// Month and day have no fixed width or leading zeros; padding them would give a different
// namespace.
inline constexpr char kCx2[] = "http://schemas.microsoft.com/office/drawing/2015/10/21/chartex";
// From here to kCx8 the last number is six above the constant's: kCx3 has 9, kCx4 has 10 and kCx8
// has 14. kCx1 and kCx2 do not follow this rule.
inline constexpr char kCx3[] = "http://schemas.microsoft.com/office/drawing/2016/5/9/chartex";
inline constexpr char kCx4[] = "http://schemas.microsoft.com/office/drawing/2016/5/10/chartex";
inline constexpr char kCx5[] = "http://schemas.microsoft.com/office/drawing/2016/5/11/chartex";
inline constexpr char kCx6[] = "http://schemas.microsoft.com/office/drawing/2016/5/12/chartex";
inline constexpr char kCx7[] = "http://schemas.microsoft.com/office/drawing/2016/5/13/chartex";
inline constexpr char kCx8[] = "http://schemas.microsoft.com/office/drawing/2016/5/14/chartex";
// Ink and 3D models in drawings.
inline constexpr char kAink[] = "http://schemas.microsoft.com/office/drawing/2016/ink";
inline constexpr char kAm3d[] = "http://schemas.microsoft.com/office/drawing/2017/model3d";
// The drawn form of a diagram, kept in the part that rel::kDiagramDrawing points to; kDgm covers
// the diagram's data, layout, style and colors.
inline constexpr char kDsp[] = "http://schemas.microsoft.com/office/drawing/2008/diagram";
// Lies under "thememl" and not "drawing", although it extends DrawingML themes.
inline constexpr char kThm15[] = "http://schemas.microsoft.com/office/thememl/2012/main";

// Office extensions of PresentationML.
inline constexpr char kP14[] = "http://schemas.microsoft.com/office/powerpoint/2010/main";
inline constexpr char kP15[] = "http://schemas.microsoft.com/office/powerpoint/2012/main";

// Office extensions of SpreadsheetML.
inline constexpr char kXm[] = "http://schemas.microsoft.com/office/excel/2006/main";
// The years differ from the other vocabularies: 14 is 2009/9 here but 2010 for kW14, kA14 and
// kP14, and 15 is 2010/11 here but 2012 for those.
inline constexpr char kX14[] = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
// Separate from kX14, with only the last step changed; attributes such as x14ac:dyDescent belong
// here.
inline constexpr char kX14ac[] = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";
inline constexpr char kX15[] = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";
inline constexpr char kX15ac[] = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/ac";
inline constexpr char kXr[] = "http://schemas.microsoft.com/office/spreadsheetml/2014/revision";
// The number is part of the last word as well as of the constant's name, and the year changes with
// it, so none of the three revision names can stand in for another.
inline constexpr char kXr2[] = "http://schemas.microsoft.com/office/spreadsheetml/2015/revision2";
inline constexpr char kXr3[] = "http://schemas.microsoft.com/office/spreadsheetml/2016/revision3";

}  // namespace ns

// --- Relationship types.
namespace rel {

// Package relationships.
inline constexpr char kCoreProperties[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
// Goes from the package root to a preview picture, and lies under "metadata" like the core
// properties.
inline constexpr char kThumbnail[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail";
// Signatures are reached in two steps: the package root points to an origin part with this type,
// and the origin points to each signature with kDigitalSignature.
inline constexpr char kDigitalSignatureOrigin[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/origin";
inline constexpr char kDigitalSignature[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/signature";

// Office document relationships.
#define VANTREL_OOXML_REL(name) "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" name
// The macro joins adjacent string literals, so this becomes the common prefix followed by
// "officeDocument"; its argument must be a literal, not a variable. This type leads from the
// package root to the main part, where a reader starts.
inline constexpr char kOfficeDocument[] = VANTREL_OOXML_REL("officeDocument");
inline constexpr char kExtendedProperties[] = VANTREL_OOXML_REL("extended-properties");
inline constexpr char kCustomProperties[] = VANTREL_OOXML_REL("custom-properties");
inline constexpr char kTheme[] = VANTREL_OOXML_REL("theme");
inline constexpr char kImage[] = VANTREL_OOXML_REL("image");
inline constexpr char kDrawing[] = VANTREL_OOXML_REL("drawing");
// Targets outside the package also need TargetMode="External" on the relationship; the type alone
// does not say so.
inline constexpr char kHyperlink[] = VANTREL_OOXML_REL("hyperlink");
// Word documents and workbooks share this type, but the target's content type differs: kWordStyles
// or kSheetStyles.
inline constexpr char kStyles[] = VANTREL_OOXML_REL("styles");
inline constexpr char kSettings[] = VANTREL_OOXML_REL("settings");
inline constexpr char kWebSettings[] = VANTREL_OOXML_REL("webSettings");
inline constexpr char kFontTable[] = VANTREL_OOXML_REL("fontTable");
inline constexpr char kFont[] = VANTREL_OOXML_REL("font");
inline constexpr char kNumbering[] = VANTREL_OOXML_REL("numbering");
inline constexpr char kFootnotes[] = VANTREL_OOXML_REL("footnotes");
inline constexpr char kEndnotes[] = VANTREL_OOXML_REL("endnotes");
inline constexpr char kComments[] = VANTREL_OOXML_REL("comments");
inline constexpr char kHeader[] = VANTREL_OOXML_REL("header");
inline constexpr char kFooter[] = VANTREL_OOXML_REL("footer");
inline constexpr char kGlossaryDocument[] = VANTREL_OOXML_REL("glossaryDocument");
inline constexpr char kCustomXml[] = VANTREL_OOXML_REL("customXml");
// Leads from a custom XML item to its properties, so it belongs in the item's own relationships.
// The document points to the item with kCustomXml.
inline constexpr char kCustomXmlProps[] = VANTREL_OOXML_REL("customXmlProps");
inline constexpr char kOleObject[] = VANTREL_OOXML_REL("oleObject");
// For embedded files that are Office Open XML packages themselves, such as the workbook behind a
// chart; kOleObject is for other embedded objects.
inline constexpr char kPackage[] = VANTREL_OOXML_REL("package");
inline constexpr char kVmlDrawing[] = VANTREL_OOXML_REL("vmlDrawing");
inline constexpr char kChart[] = VANTREL_OOXML_REL("chart");
inline constexpr char kChartUserShapes[] = VANTREL_OOXML_REL("chartUserShapes");
// A diagram refers to its data, layout, quick style and colors by four separate relationships, so
// these four types go together.
inline constexpr char kDiagramData[] = VANTREL_OOXML_REL("diagramData");
inline constexpr char kDiagramLayout[] = VANTREL_OOXML_REL("diagramLayout");
inline constexpr char kDiagramQuickStyle[] = VANTREL_OOXML_REL("diagramQuickStyle");
inline constexpr char kDiagramColors[] = VANTREL_OOXML_REL("diagramColors");
inline constexpr char kWorksheet[] = VANTREL_OOXML_REL("worksheet");
inline constexpr char kSharedStrings[] = VANTREL_OOXML_REL("sharedStrings");
inline constexpr char kCalcChain[] = VANTREL_OOXML_REL("calcChain");
inline constexpr char kTable[] = VANTREL_OOXML_REL("table");
inline constexpr char kSlide[] = VANTREL_OOXML_REL("slide");
// A slide points to its layout with this type and the layout to its master with kSlideMaster; a
// slide has no direct link to the master.
inline constexpr char kSlideLayout[] = VANTREL_OOXML_REL("slideLayout");
inline constexpr char kSlideMaster[] = VANTREL_OOXML_REL("slideMaster");
inline constexpr char kNotesSlide[] = VANTREL_OOXML_REL("notesSlide");
inline constexpr char kNotesMaster[] = VANTREL_OOXML_REL("notesMaster");
inline constexpr char kHandoutMaster[] = VANTREL_OOXML_REL("handoutMaster");
inline constexpr char kPresProps[] = VANTREL_OOXML_REL("presProps");
inline constexpr char kViewProps[] = VANTREL_OOXML_REL("viewProps");
inline constexpr char kTableStyles[] = VANTREL_OOXML_REL("tableStyles");
#undef VANTREL_OOXML_REL

// Office extension relationships.
inline constexpr char kDownRev[] = "http://schemas.microsoft.com/office/2006/relationships/downRev";
// The shape's XML, a part of type content_type::kDrsShape.
inline constexpr char kShapeXml[] = "http://schemas.microsoft.com/office/2006/relationships/shapeXml";
inline constexpr char kGraphicFrameDoc[] =
    "http://schemas.microsoft.com/office/2006/relationships/graphicFrameDoc";
inline constexpr char kStylesWithEffects[] =
    "http://schemas.microsoft.com/office/2007/relationships/stylesWithEffects";
// A Microsoft extension with its own prefix, unlike the four diagram types above, so
// VANTREL_OOXML_REL cannot build it.
inline constexpr char kDiagramDrawing[] =
    "http://schemas.microsoft.com/office/2007/relationships/diagramDrawing";
// The last step is all lower case, whatever the constant's spelling suggests.
inline constexpr char kHdPhoto[] = "http://schemas.microsoft.com/office/2007/relationships/hdphoto";

}  // namespace rel

// --- Content types of parts.
namespace content_type {

// Normally registered once as the default for the "rels" extension rather than for each part.
inline constexpr char kRelationships[] = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr char kXml[] = "application/xml";
// Has "openxmlformats-package", while the two property types below have
// "openxmlformats-officedocument".
inline constexpr char kCoreProperties[] = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr char kExtendedProperties[] =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
inline constexpr char kCustomProperties[] =
    "application/vnd.openxmlformats-officedocument.custom-properties+xml";
inline constexpr char kTheme[] = "application/vnd.openxmlformats-officedocument.theme+xml";
// The drawing part of a worksheet, spelled "drawing"; the chart type below has "drawingml" at the
// same place.
inline constexpr char kDrawing[] = "application/vnd.openxmlformats-officedocument.drawing+xml";
inline constexpr char kChart[] = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
// The only type of this vendor family here without a "+xml" suffix, even though the part is XML.
inline constexpr char kVmlDrawing[] = "application/vnd.openxmlformats-officedocument.vmlDrawing";
inline constexpr char kJpeg[] = "image/jpeg";
inline constexpr char kPng[] = "image/png";
inline constexpr char kDrsShape[] = "application/vnd.ms-office.DrsShape+xml";
inline constexpr char kDrsDownRev[] = "application/vnd.ms-office.DrsDownRev+xml";

// Like the two macros further down, it supplies the family prefix up to and including the last
// dot, and is undefined after its group so that it does not leak into files that include this one.
#define VANTREL_OOXML_WML(name) "application/vnd.openxmlformats-officedocument.wordprocessingml." name
// Becomes "...wordprocessingml.document.main+xml". The ".main" step marks a package's main part;
// here only this type, kWorkbook and kPresentation have it.
inline constexpr char kWordDocument[] = VANTREL_OOXML_WML("document.main+xml");
inline constexpr char kWordStyles[] = VANTREL_OOXML_WML("styles+xml");
inline constexpr char kWordSettings[] = VANTREL_OOXML_WML("settings+xml");
inline constexpr char kWordWebSettings[] = VANTREL_OOXML_WML("webSettings+xml");
inline constexpr char kWordFontTable[] = VANTREL_OOXML_WML("fontTable+xml");
inline constexpr char kWordNumbering[] = VANTREL_OOXML_WML("numbering+xml");
inline constexpr char kWordFootnotes[] = VANTREL_OOXML_WML("footnotes+xml");
inline constexpr char kWordEndnotes[] = VANTREL_OOXML_WML("endnotes+xml");
inline constexpr char kWordComments[] = VANTREL_OOXML_WML("comments+xml");
inline constexpr char kWordHeader[] = VANTREL_OOXML_WML("header+xml");
inline constexpr char kWordFooter[] = VANTREL_OOXML_WML("footer+xml");
#undef VANTREL_OOXML_WML

#define VANTREL_OOXML_SML(name) "application/vnd.openxmlformats-officedocument.spreadsheetml." name
// The workbook's type says "sheet.main", not "workbook"; the single sheets use kWorksheet.
inline constexpr char kWorkbook[] = VANTREL_OOXML_SML("sheet.main+xml");
inline constexpr char kWorksheet[] = VANTREL_OOXML_SML("worksheet+xml");
inline constexpr char kSharedStrings[] = VANTREL_OOXML_SML("sharedStrings+xml");
// Only the family prefix separates this from kWordStyles, so the right macro matters.
inline constexpr char kSheetStyles[] = VANTREL_OOXML_SML("styles+xml");
#undef VANTREL_OOXML_SML

#define VANTREL_OOXML_PML(name) "application/vnd.openxmlformats-officedocument.presentationml." name
// A plain presentation; the slides, layouts and masters it leads to each need their own type from
// this group.
inline constexpr char kPresentation[] = VANTREL_OOXML_PML("presentation.main+xml");
inline constexpr char kSlide[] = VANTREL_OOXML_PML("slide+xml");
inline constexpr char kSlideLayout[] = VANTREL_OOXML_PML("slideLayout+xml");
inline constexpr char kSlideMaster[] = VANTREL_OOXML_PML("slideMaster+xml");
inline constexpr char kNotesSlide[] = VANTREL_OOXML_PML("notesSlide+xml");
inline constexpr char kNotesMaster[] = VANTREL_OOXML_PML("notesMaster+xml");
inline constexpr char kPresProps[] = VANTREL_OOXML_PML("presProps+xml");
inline constexpr char kViewProps[] = VANTREL_OOXML_PML("viewProps+xml");
// Matches rel::kTableStyles; a part needs both, one where it is linked and one in the content type
// list.
inline constexpr char kTableStyles[] = VANTREL_OOXML_PML("tableStyles+xml");
#undef VANTREL_OOXML_PML

}  // namespace content_type

}  // namespace ooxml
