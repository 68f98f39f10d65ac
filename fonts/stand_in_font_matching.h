#pragma once

// Stand-ins for document fonts that name no installed family (embedded
// TeX, URW and TeX Gyre fonts, for instance): the font's class (a Times,
// Palatino, Century, Bookman, chancery, Helvetica, Avant Garde or Courier
// class face) comes from its names, else from its descriptor's fixed-pitch
// and serif flags, and the class's first installed family stands in for
// it, in the font's bold and italic style. A serif font known only by its
// descriptor takes the serif family whose letters are closest in width to
// its own without being wider.

#include <cstdint>
#include <memory>
#include <string_view>

#include "fonts/font_info.h"

enum class StandInClass : uint8_t {
  kNone,
  kSerif,     // a serif face known only by its descriptor or a generic word
  kTimes,
  kPalatino,
  kCentury,
  kBookman,
  kChancery,
  kSans,
  kGothic,
  kMono,
};

// The class a font name stands for (a subset tag, case, spaces, "-" and
// "_" do not count): the Computer Modern, Latin Modern, CM-Super, TeX Gyre
// and URW names and the common family words; kNone for math symbol fonts
// (cmsy, cmex, msam, …) and names of no class.
StandInClass StandInClassOfName(std::wstring_view name);

// The class a font descriptor's flags stand for: fixed pitch gives kMono,
// serif kSerif; else kNone.
StandInClass StandInClassOfFlags(uint32_t flags);

// The installed face standing in for an embedded `font` (a document font
// or a face description), matched by its face name, then its PostScript
// name, then (for a simple document font, not a CID-keyed one) its
// descriptor's flags; null for a font
// that is not embedded (its name is the reader's to resolve), a font of no
// class, or when no family of its class is installed.
std::shared_ptr<IFontInfo> MatchStandInFont(const std::shared_ptr<IFontInfo>& font, uint8_t styleFallback,
                                            uint32_t options);
