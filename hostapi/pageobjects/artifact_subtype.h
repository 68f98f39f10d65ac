#pragma once

// The artefact tests over engine content marks: the first item tagged
// "Artifact" names the kind in its dictionary's Subtype; the library's
// own artefacts may also carry an item with its private tag.

#include <string_view>

class CPdfiumContentMarks;

inline constexpr std::string_view kArtifactTag = "Artifact";
inline constexpr std::string_view kPrivateArtifactTag = "Orvessalta_Artifact";

// True when the first "Artifact" item's dictionary has Subtype `subtype`
// (exact length and bytes); false without such an item or dictionary.
bool IsArtifactSubtype(const CPdfiumContentMarks* marks, std::string_view subtype);
// True when an item carries the private tag.
bool HasPrivateArtifactTag(const CPdfiumContentMarks* marks);
