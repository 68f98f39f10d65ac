#pragma once

// The character format of one RTF run and the run's RTF: its font, size,
// scale, colours, style and, for linked text, the hyperlink field around
// it.

#include <cstdint>
#include <string>

// Link kinds of runs and pictures.
enum RtfLinkKind : int32_t {
  kRtfLinkNone = 0,
  kRtfLinkUri = 1,          // a web or mail address: a HYPERLINK field
  kRtfLinkPage = 2,         // a page of the document: plain text
  kRtfLinkFile = 3,         // another target: a HYPERLINK field
  kRtfLinkMail = 4,         // an e-mail address: a HYPERLINK "mailto:" field
};

struct CRtfRunFormat {
  uint8_t bold = 0;
  uint8_t italic = 0;
  uint8_t shading = 0;
  // 0 none, 1 single, 2 double.
  int32_t underline = 0;
  // 0 none, 1 and 2 struck.
  int32_t strike = 0;
  // 3 puts a box around the characters.
  int32_t borderMode = 1;
  // Percent of the normal width.
  int32_t charScale = 100;
  // Half-points ("\\fs").
  int32_t fontHalfPoints = 20;
  int32_t fontIndex = 0;
  int32_t colorIndex = 0;
  // 65535: no background.
  int32_t backgroundIndex = 65535;
  // Half-points above (negative: below) the baseline: \\up or \\dn.
  int32_t baselineShift = 0;
  // Twips added after each character ("\\expndtw"), 0 for none.
  int32_t expandTwips = 0;
  int32_t linkKind = kRtfLinkNone;
  // The link's target as the link gives it (escaped where it is written).
  std::wstring linkTarget;
};

// The link kind of a page link kind: 1, 2, 3, 4 -> 1, 3, 4, 2; 0 for the
// rest.
int32_t RtfLinkKindOf(int32_t pageLinkKind);

// Replaces *out with the RTF of one run of `escaped` text (EscapeRtfText).
// Kinds 1, 3 and 4 put the run into a HYPERLINK field whose target is the
// quoted, escaped link target (with "mailto:" for kind 4); every other run
// is a group of its own, so that its format does not reach the runs after
// it. Inside: "\f" font "\fs" 2 x size, "\charscalex" when not 100, "\cf"
// colour, "\chcbpat" background when not 65535, "\b"/"\b0", "\i"/"\i0",
// "\chshdng1500" when shaded, "\up"/"\dn" when shifted, "\expndtw" when
// expanded, "\ul0"/"\ul"/"\uldb", "\strike0"/"\strike"/
// "\strike1", a blank and the text; a character border for border mode 3
// (unlinked and kind-3 runs).
void FormatRtfRun(std::string* out, const CRtfRunFormat& format, const std::string& escaped);
