#pragma once

// The enumerated attribute values of the WordprocessingML element model.
// The element classes take an enumerated value as an index into one of
// these tables, whose texts stand in alphabetical order (the line rule
// excepted); each function returns the text at that index. An index past
// the end of its table gives the empty text, or the fallback named here.
// The tables are generated from tools/wml_tables.txt.

#include <cstdint>
#include <string>
#include <string_view>

namespace wml {

// ST_TextDirection: btLr, lrTb, lrTbV, tbLrV, tbRl, tbRlV.
std::string TextDirectionName(uint32_t index);
// The index of a ST_TextDirection text, compared whole and case-sensitively;
// 0 ("btLr") for any other text.
uint32_t TextDirectionIndex(std::string_view text);
// ST_DisplacedByCustomXml: next, prev, and an empty entry.
std::string DisplacedByCustomXmlName(uint32_t index);
// ST_Jc: both, center, distribute, highKashida, left, lowKashida,
// mediumKashida, numTab, right, thaiDistribute.
std::string JcName(uint32_t index);
// ST_MultiLevelType: hybridMultilevel, multilevel, singleLevel.
std::string MultiLevelTypeName(uint32_t index);
// ST_VerticalJc: both, bottom, center, top.
std::string VerticalJcName(uint32_t index);
// ST_TblWidth: auto, dxa, nil, pct.
std::string TblWidthName(uint32_t index);
// ST_ThemeColor, 17 texts from accent1 to text2; "none" past the end.
std::string ThemeColorName(uint32_t index);
// ST_Border as the writer uses it: single.
std::string BorderName(uint32_t index);
// ST_LevelSuffix: nothing, space, tab.
std::string LevelSuffixName(uint32_t index);
// ST_Pitch: default, fixed, variable; "default" past the end.
std::string PitchName(uint32_t index);
// Office Math justification: center, centerGroup, left, right; "center"
// past the end.
std::string MathJcName(uint32_t index);
// ST_LineSpacingRule: auto, exact, atLeast; "auto" past the end.
std::string LineRuleName(uint32_t index);
// ST_TabTlc: dot, heavy, hyphen, middleDot, none, underscore; "none" past
// the end.
std::string TabLeaderName(uint32_t index);
// ST_TabJc: bar, center, clear, decimal, left, num, right.
std::string TabKindName(uint32_t index);
// ST_TextAlignment: auto, baseline, bottom, center, top.
std::string TextAlignmentName(uint32_t index);
// ST_TextboxTightWrap: allLines, firstAndLastLine, firstLineOnly,
// lastLineOnly, none.
std::string TextboxTightWrapName(uint32_t index);
// ST_BrClear: all, left, none, right.
std::string BreakClearName(uint32_t index);
// ST_BrType: column, page, textWrapping.
std::string BreakTypeName(uint32_t index);
// ST_PTabAlignment: center, left, right.
std::string PTabAlignmentName(uint32_t index);
// ST_PTabLeader: dot, hyphen, middleDot, none, underscore.
std::string PTabLeaderName(uint32_t index);
// ST_PTabRelativeTo: indent, margin.
std::string PTabRelativeToName(uint32_t index);
// ST_HighlightColor, 17 texts from black to yellow.
std::string HighlightName(uint32_t index);
// ST_Theme: majorAscii, majorBidi, majorEastAsia, majorHAnsi, minorAscii,
// minorBidi, minorEastAsia, minorHAnsi.
std::string ThemeFontName(uint32_t index);
// ST_Hint: cs, default, eastAsia.
std::string FontHintName(uint32_t index);
// ST_VerticalAlignRun: baseline, subscript, superscript.
std::string VerticalAlignRunName(uint32_t index);
// ST_SectionMark: continuous, evenPage, nextColumn, nextPage, oddPage.
std::string SectionMarkName(uint32_t index);
// ST_PageOrientation: landscape, portrait.
std::string PageOrientationName(uint32_t index);
// ST_PageBorderDisplay: allPages, firstPage, notFirstPage.
std::string PageBorderDisplayName(uint32_t index);
// ST_PageBorderOffset: page, text.
std::string PageBorderOffsetName(uint32_t index);
// ST_PageBorderZOrder: back, front.
std::string PageBorderZOrderName(uint32_t index);
// ST_DocGrid: default, lines, linesAndChars, snapToChars; "default" past
// the end.
std::string DocGridName(uint32_t index);
// ST_StyleType: character, numbering, paragraph, table.
std::string StyleTypeName(uint32_t index);
// ST_Merge: continue, restart.
std::string MergeName(uint32_t index);
// ST_AnnotationVMerge: cont, rest.
std::string AnnotationVMergeName(uint32_t index);
// ST_TblLayoutType: autofit, fixed.
std::string TblLayoutTypeName(uint32_t index);
// ST_TblOverlap: never, overlap.
std::string TblOverlapName(uint32_t index);
// ST_HAnchor and ST_VAnchor: margin, page, text.
std::string AnchorName(uint32_t index);
// ST_XAlign: center, inside, left, outside, right.
std::string XAlignName(uint32_t index);
// ST_YAlign: bottom, center, inline, inside, outside, top.
std::string YAlignName(uint32_t index);

}  // namespace wml
