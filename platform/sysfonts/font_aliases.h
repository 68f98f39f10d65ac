#pragma once

// Installed stand-ins for the macOS fonts that documents and the font layer
// ask for by name. Internal to the installed-fonts layer.

#include <string_view>
#include <vector>

namespace sysfonts {

// A macOS face asked for by its PostScript name ("Helvetica-Bold",
// "ArialMT"): its names on macOS, the candidate families that stand in for
// it (first installed one wins) and the style within them.
struct NameAlias {
  const char* postScriptName;
  const char* family;
  const char* fullName;
  int weight;
  bool italic;
  const std::vector<const char*>* families;
};

// The alias of a whole name, compared ignoring case (the name already
// case-folded); null when it has none.
const NameAlias* AliasForName(std::string_view folded);

// Every alias of a whole name, in table order.
const std::vector<NameAlias>& NameAliases();

// The candidate families of an aliased family name ("arial", "times new
// roman", ...; already case-folded), in order; null when it has none.
const std::vector<const char*>* AliasFamilies(std::string_view folded);

}  // namespace sysfonts
