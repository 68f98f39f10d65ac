/*
 * Checks that the children of WordprocessingML elements stand in schema order. CheckWmlOrder
 * parses the text and hands each top-level element to CheckElement, which compares its children
 * with the table from Sequences and then descends into them. Problems are gathered as text in one
 * list, a parent's before those of its descendants, and the walk goes on after each. Only order
 * and membership are judged: a missing child, a repeated one or a wrong attribute goes unreported.
 * Names are compared as written, prefix included, so a document that binds another prefix to the
 * same namespace matches no entry.
 */
#include "tests/support/wml_order_checker.h"

#include <map>
#include <rapidxml/rapidxml.hpp>
#include <set>
#include <sstream>

namespace vantrel::testing {
namespace {

// One parent's sequence: each place is the set of children allowed there
// (a choice group has several). Names without a prefix are in w:.
using Sequence = std::vector<std::set<std::string>>;

// Range markup, run-level and block content of wml.xsd's element groups.
const char kRangeMarkup[] =
    "bookmarkStart bookmarkEnd moveFromRangeStart moveFromRangeEnd moveToRangeStart "
    "moveToRangeEnd commentRangeStart commentRangeEnd customXmlInsRangeStart "
    "customXmlInsRangeEnd customXmlDelRangeStart customXmlDelRangeEnd "
    "customXmlMoveFromRangeStart customXmlMoveFromRangeEnd customXmlMoveToRangeStart "
    "customXmlMoveToRangeEnd";
const char kRunLevel[] = "proofErr permStart permEnd ins del moveFrom moveTo m:oMathPara m:oMath";
const char kBlock[] = "customXml sdt p tbl altChunk";
const char kParagraphContent[] = "customXml smartTag sdt dir bdo r fldSimple hyperlink subDoc";
const char kRunContent[] =
    "br t contentPart delText instrText delInstrText noBreakHyphen softHyphen dayShort "
    "monthShort yearShort dayLong monthLong yearLong annotationRef footnoteRef endnoteRef "
    "separator continuationSeparator sym pgNum cr tab object pict fldChar ruby "
    "footnoteReference endnoteReference commentReference drawing ptab lastRenderedPageBreak "
    "mc:AlternateContent";

// Splits on white space and adds the default prefix: "p m:oMath" gives w:p and m:oMath.
std::set<std::string> Names(const std::string& words) {
  std::set<std::string> names;
  std::istringstream in(words);
  std::string word;
  while (in >> word) names.insert(word.find(':') == std::string::npos ? "w:" + word : word);
  return names;
}

// A sequence written as places separated by "|"; each place holds one or
// more names.
Sequence Places(const std::string& text) {
  // "pPr|r hyperlink" gives two places: w:pPr alone, then w:r and w:hyperlink in any mix.
  Sequence sequence;
  std::istringstream in(text);
  std::string place;
  while (std::getline(in, place, '|')) sequence.push_back(Names(place));
  return sequence;
}

// A sequence of single children, one per place.
Sequence Each(const std::string& words) {
  // "top left" gives two places, so w:left before w:top is a problem. Use Places where children
  // may mix.
  Sequence sequence;
  std::istringstream in(words);
  std::string word;
  while (in >> word) sequence.push_back(Names(word));
  return sequence;
}

// The space after each part keeps the last name of one list from running into the first of the
// next; Names ignores the extra one at the end.
std::string Join(std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* part : parts) (text += part) += ' ';
  return text;
}

// Built once, on the first call, and then shared. Keys need their prefix written out, since only
// child names pass through Names. A parent without an entry has its own children left unchecked.
const std::map<std::string, Sequence>& Sequences() {
  static const std::map<std::string, Sequence> sequences = [] {
    std::map<std::string, Sequence> s;
    const std::string runLevel = Join({kRangeMarkup, kRunLevel});
    const std::string block = Join({kBlock, kRangeMarkup, kRunLevel});
    s["w:document"] = Each("background body");
    // Block content may mix freely, but once sectPr is seen any later block is reported.
    s["w:body"] = Places(block + "|sectPr");
    s["w:p"] = Places("pPr|" + Join({kParagraphContent, kRangeMarkup, kRunLevel}));
    s["w:r"] = Places(std::string("rPr|") + kRunContent);
    // The order of this list is the rule itself: moving a name changes what is accepted. The same
    // holds for every Each list here.
    s["w:pPr"] = Each(
        "pStyle keepNext keepLines pageBreakBefore framePr widowControl numPr "
        "suppressLineNumbers pBdr shd tabs suppressAutoHyphens kinsoku wordWrap overflowPunct "
        "topLinePunct autoSpaceDE autoSpaceDN bidi adjustRightInd snapToGrid spacing ind "
        "contextualSpacing mirrorIndents suppressOverlap jc textDirection textAlignment "
        "textboxTightWrap outlineLvl divId cnfStyle rPr sectPr pPrChange");
    s["w:pBdr"] = Each("top left bottom right between bar");
    s["w:rPr"] = Each(
        "ins del moveFrom moveTo rStyle rFonts b bCs i iCs caps smallCaps strike dstrike "
        "outline shadow emboss imprint noProof snapToGrid vanish webHidden color spacing w "
        "kern position sz szCs highlight u effect bdr shd fitText vertAlign rtl cs em lang "
        "eastAsianLayout specVanish oMath w14:textFill rPrChange");
    // Header and footer references share the first place, so they may alternate; each later place
    // holds one name.
    s["w:sectPr"] = Places(
        "headerReference footerReference|footnotePr|endnotePr|type|pgSz|pgMar|paperSrc|"
        "pgBorders|lnNumType|pgNumType|cols|formProt|vAlign|noEndnote|titlePg|textDirection|"
        "bidi|rtlGutter|docGrid|printerSettings|sectPrChange");
    // Range markup is allowed at both ends. A bookmarkStart before tblPr matches the first place;
    // one after tblPr matches the last, so a tblGrid following it is reported.
    s["w:tbl"] = Places(std::string(kRangeMarkup) + "|tblPr|tblGrid|tr customXml sdt " + runLevel);
    s["w:tblPr"] = Each(
        "tblStyle tblpPr tblOverlap bidiVisual tblStyleRowBandSize tblStyleColBandSize tblW jc "
        "tblCellSpacing tblInd tblBorders shd tblLayout tblCellMar tblLook tblCaption "
        "tblDescription tblPrChange");
    s["w:tblBorders"] = Each("top start left bottom end right insideH insideV");
    s["w:tblCellMar"] = Each("top start left bottom end right");
    s["w:tblGrid"] = Each("gridCol tblGridChange");
    s["w:tr"] = Places("tblPrEx|trPr|tc customXml sdt " + runLevel);
    // The row properties in the first place may come in any order; only ins, del and trPrChange
    // have fixed places after them.
    s["w:trPr"] = Places(
        "cnfStyle divId gridBefore gridAfter wBefore wAfter cantSplit trHeight tblHeader "
        "tblCellSpacing jc hidden|ins|del|trPrChange");
    s["w:tc"] = Places("tcPr|" + block);
    // The three cell revision marks share one place; the rest are strictly ordered.
    s["w:tcPr"] = Places(
        "cnfStyle|tcW|gridSpan|hMerge|vMerge|tcBorders|shd|noWrap|tcMar|textDirection|"
        "tcFitText|vAlign|hideMark|headers|cellIns cellDel cellMerge|tcPrChange");
    s["w:tcBorders"] = Each("top start left bottom end right insideH insideV tl2br tr2bl");
    s["w:numbering"] = Each("numPicBullet abstractNum num numIdMacAtCleanup");
    s["w:abstractNum"] = Each("nsid multiLevelType tmpl name styleLink numStyleLink lvl");
    s["w:lvl"] = Each(
        "start numFmt lvlRestart pStyle isLgl suff lvlText lvlPicBulletId legacy lvlJc pPr rPr");
    s["w:num"] = Each("abstractNumId lvlOverride");
    s["w:fonts"] = Each("font");
    s["w:font"] = Each(
        "altName panose1 charset family notTrueType pitch sig embedRegular embedBold "
        "embedItalic embedBoldItalic");
    s["w:styles"] = Each("docDefaults latentStyles style");
    s["w:style"] = Each(
        "name aliases basedOn next link autoRedefine hidden uiPriority semiHidden unhideWhenUsed "
        "qFormat locked personal personalCompose personalReply rsid pPr rPr tblPr trPr tcPr "
        "tblStylePr");
    s["w:settings"] = Each(
        "writeProtection view zoom removePersonalInformation removeDateAndTime "
        "doNotDisplayPageBoundaries displayBackgroundShape printPostScriptOverText "
        "printFractionalCharacterWidth printFormsData embedTrueTypeFonts embedSystemFonts "
        "saveSubsetFonts saveFormsData mirrorMargins alignBordersAndEdges "
        "bordersDoNotSurroundHeader bordersDoNotSurroundFooter gutterAtTop hideSpellingErrors "
        "hideGrammaticalErrors activeWritingStyle proofState formsDesign attachedTemplate "
        "linkStyles stylePaneFormatFilter stylePaneSortMethod documentType mailMerge "
        "revisionView trackRevisions doNotTrackMoves doNotTrackFormatting documentProtection "
        "autoFormatOverride styleLockTheme styleLockQFSet defaultTabStop autoHyphenation "
        "consecutiveHyphenLimit hyphenationZone doNotHyphenateCaps showEnvelope summaryLength "
        "clickAndTypeStyle defaultTableStyle evenAndOddHeaders bookFoldRevPrinting "
        "bookFoldPrinting bookFoldPrintingSheets drawingGridHorizontalSpacing "
        "drawingGridVerticalSpacing displayHorizontalDrawingGridEvery "
        "displayVerticalDrawingGridEvery doNotUseMarginsForDrawingGridOrigin "
        "drawingGridHorizontalOrigin drawingGridVerticalOrigin doNotShadeFormData "
        "noPunctuationKerning characterSpacingControl printTwoOnOne strictFirstAndLastChars "
        "noLineBreaksAfter noLineBreaksBefore savePreviewPicture doNotValidateAgainstSchema "
        "saveInvalidXml ignoreMixedContent alwaysShowPlaceholderText doNotDemarcateInvalidXml "
        "saveXmlDataOnly useXSLTWhenSaving saveThroughXslt showXMLTags "
        "alwaysMergeEmptyNamespace updateFields hdrShapeDefaults footnotePr endnotePr compat "
        "docVars rsids m:mathPr attachedSchema themeFontLang clrSchemeMapping "
        "doNotIncludeSubdocsInStats doNotAutoCompressPictures forceUpgrade captions "
        "readModeInkLockDown smartTagType sl:schemaLibrary shapeDefaults doNotEmbedSmartTags "
        "decimalSymbol listSeparator");
    return s;
  }();
  return sequences;
}

// Walks the children with a place that only moves forward. In a w:p holding pPr, r, pPr, the first
// pPr matches place 0 and r place 1; the second pPr is sought from place 1 on, is not found, and
// yields "w:p/w:pPr: after w:r".
void CheckElement(const rapidxml::xml_node<char>* element, std::vector<std::string>& problems) {
  // The parser leaves names unterminated in the text, so the size must be passed; reading name()
  // as a C string would run on into the markup.
  auto found = Sequences().find(std::string(element->name(), element->name_size()));
  if (found != Sequences().end()) {
    const Sequence& sequence = found->second;
    size_t place = 0;
    std::string previous = "(start)";
    for (auto* child = element->first_node(); child; child = child->next_sibling()) {
      // Text between elements has no place in the sequence and is passed over.
      if (child->type() != rapidxml::node_element) continue;
      std::string name(child->name(), child->name_size());
      size_t at = place;
      while (at < sequence.size() && !sequence[at].count(name)) ++at;
      if (at == sequence.size()) {
        // Looks through all places, including those already passed, to tell a child that came too
        // late from one that this parent does not take at all.
        bool allowed = false;
        for (const auto& names : sequence) allowed = allowed || names.count(name) > 0;
        problems.push_back(found->first + "/" + name +
                           (allowed ? ": after " + previous : ": not allowed here"));
      } else {
        // The place is kept, not stepped past, so the same child or others of its group may
        // follow. A rejected child changes neither variable: later siblings are still measured
        // from the last one that fitted, and one stray child does not set off a row of reports.
        place = at;
        previous = name;
      }
    }
  }
  // Descends into unlisted elements as well, so a w:p nested in a drawing is still checked.
  // Recursion goes as deep as the elements nest.
  for (auto* child = element->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element) CheckElement(child, problems);
  }
}

}  // namespace

const std::vector<std::string>& WmlCheckedParents() {
  static const std::vector<std::string> parents = [] {
    std::vector<std::string> names;
    // The names come out sorted, as the table is a std::map.
    for (const auto& entry : Sequences()) names.push_back(entry.first);
    return names;
  }();
  return parents;
}

std::vector<std::string> CheckWmlOrder(const std::string& xml) {
  // The parser wants a mutable, null-terminated buffer, and its nodes point into it, so `text`
  // must outlive every use of `document`.
  std::vector<char> text(xml.begin(), xml.end());
  text.push_back('\0');
  rapidxml::xml_document<char> document;
  try {
    document.parse<rapidxml::parse_non_destructive>(text.data());
  } catch (const rapidxml::parse_error& error) {
    // A text that does not parse gives this single entry, so callers can take an empty list to
    // mean that no problem was found.
    return {std::string("does not parse: ") + error.what()};
  }
  std::vector<std::string> problems;
  for (auto* node = document.first_node(); node; node = node->next_sibling()) {
    if (node->type() == rapidxml::node_element) CheckElement(node, problems);
  }
  return problems;
}

}  // namespace vantrel::testing
