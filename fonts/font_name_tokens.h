#pragma once

// Font-name tokens and name similarity, shared by the match strategies:
// names split into CamelCase words and at separators, how well one token
// set covers another, a name against a set of names, and a face against an
// installed family. Letter classes are ASCII only. Scores are 32-bit
// floats; 1.0 is an exact match and token scores can exceed it.

#include <memory>
#include <set>
#include <string>

class CFontCatalogItem;
class IFontInfo;

using FontTokenSet = std::set<std::wstring>;

// The tokens of a name. With `cut`, the text from the last comma and then
// from the last hyphen is dropped first; the name is split between a
// lower-case and an upper-case letter and at " ", "_", ",", "-", "+" and
// "."; empty and digit-only tokens (and with `drop` the ignorable ones)
// are left out unless nothing would remain.
FontTokenSet TokenizeFontName(const std::wstring& name, bool cut, bool drop);

// True for tokens of at most two upper-case letters (the empty one too)
// and for the words "Pro", "Regular", "New", "Script", "Gothic", "Bold",
// "Segoe", "Semibold", "Condensed", "Black", "Microsoft", "Roman",
// "Light", "Adobe", "Std", "Medium".
bool IsIgnorableFontToken(const std::wstring& token);

// How well the tokens of `b` cover those of `a`: per token of `a`, the hits
// in `b` (equal, or one inside the other at half weight each), halved once
// more when `b` holds an ignorable token, divided by the size of `b`;
// summed.
float TokenSetCoverage(const FontTokenSet& a, const FontTokenSet& b);

// The best similarity of a name to any of the candidates: 1.0 for an equal
// name; in `substring` mode 1.0 for a candidate equal to the name up to its
// comma and 0.9 + 0.1 x the length ratio for one inside the other; else
// the product of the two coverages of their tokens. 0.0 for an empty name.
float NameSetSimilarity(const std::wstring& name, const std::set<std::wstring>& candidates, bool substring,
                        bool drop);

// The similarity of a face to a catalogue family: its PostScript names
// against the family's (substring mode), and when that is not exact, the
// root mean square with its family name against the family's names.
float FaceRecordSimilarity(const std::shared_ptr<IFontInfo>& face, const std::shared_ptr<CFontCatalogItem>& item,
                           bool drop);
// The same for a face whose match names (GetMatchPostScriptName,
// GetMatchFamilyName) the caller has taken already.
float FaceRecordSimilarity(const std::wstring& postScriptName, const std::wstring& familyName,
                           const std::shared_ptr<CFontCatalogItem>& item, bool drop);
