/*
 * Builds the RTF of one text run: an opener chosen by link kind, the format's control words, a
 * blank, the text and the closing braces. Linked runs open three groups and others one, and the
 * last line closes the same number.
 */
#include "writers/web/rtf/rtf_run_format.h"

#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_tables.h"

namespace {

// Ends in a control word without a blank, as the "\f" of the font follows directly.
constexpr char kCharBorder[] = "\\chbrdr\\brdrs\\brdrw10 \\loch\\af0\\hich\\af0\\dbch";

}  // namespace

int32_t RtfLinkKindOf(int32_t pageLinkKind) {
  switch (pageLinkKind) {
    case 1: return kRtfLinkUri;
    case 2: return kRtfLinkFile;
    case 3: return kRtfLinkMail;
    case 4: return kRtfLinkPage;
    default: return kRtfLinkNone;
  }
}

// `escaped` must not be the string `out` points to, which is cleared before the text is read. It
// goes in as it is, so raw braces or backslashes would break the groups.
void FormatRtfRun(std::string* out, const CRtfRunFormat& format, const std::string& escaped) {
  out->clear();
  const bool field = format.linkKind == kRtfLinkUri || format.linkKind == kRtfLinkFile ||
                     format.linkKind == kRtfLinkMail;
  // The field argument has an escaping of its own, apart from that of the run's visible text.
  const std::string target = field ? EscapeRtfFieldArgument(format.linkTarget) : std::string();
  switch (format.linkKind) {
    case kRtfLinkMail:
      *out += "{\\field{\\*\\fldinst {\\hich\\af0\\dbch\\af17\\loch\\f0 HYPERLINK \"mailto:";
      *out += target;
      *out += "\" }}{\\fldrslt {";
      break;
    case kRtfLinkFile:
      *out += "{\\field{\\*\\fldinst {HYPERLINK \"";
      *out += target;
      *out += "\"}}{\\fldrslt {";
      if (format.borderMode == 3) *out += kCharBorder;
      break;
    case kRtfLinkUri:
      *out += "{\\field{\\*\\fldinst {\\hich\\af0\\dbch\\af17\\loch\\f0 HYPERLINK \"";
      *out += target;
      *out += "\"}}{\\fldrslt {\\cs15\\ul\\cf2 \\hich\\af0\\dbch\\af17\\loch";
      break;
    default:
      *out += '{';
      if (format.borderMode == 3) *out += kCharBorder;
      break;
  }
  // Each control word and its number appended in place.
  auto control = [out](const char* word, int64_t value) {
    *out += word;
    AppendRtfInt(value, out);
  };
  *out += "\\f";
  AppendRtfFontNumber(static_cast<uint16_t>(format.fontIndex), out);
  // Already in half-points, so 21 prints as 10.5 points.
  control("\\fs", format.fontHalfPoints);
  if (format.charScale != 100) control("\\charscalex", format.charScale);
  *out += "\\cf";
  AppendRtfColorNumber(static_cast<uint16_t>(format.colorIndex), out);
  if (format.backgroundIndex != 65535) {
    *out += "\\chcbpat";
    AppendRtfColorNumber(static_cast<uint16_t>(format.backgroundIndex), out);
  }
  *out += format.bold ? "\\b" : "\\b0";
  *out += format.italic ? "\\i" : "\\i0";
  if (format.shading) *out += "\\chshdng1500";
  if (format.baselineShift > 0) control("\\up", format.baselineShift);
  // \dn takes a positive distance: -6 becomes \dn6. Widening first keeps the negation from
  // overflowing at the lowest int32_t.
  if (format.baselineShift < 0) control("\\dn", -static_cast<int64_t>(format.baselineShift));
  if (format.expandTwips != 0) control("\\expndtw", format.expandTwips);
  *out += format.underline == 1 ? "\\ul" : format.underline == 2 ? "\\uldb" : "\\ul0";
  *out += format.strike == 1 ? "\\strike" : format.strike == 2 ? "\\strike1" : "\\strike0";
  *out += ' ';
  *out += escaped;
  *out += field ? "}}}" : "}";
}
