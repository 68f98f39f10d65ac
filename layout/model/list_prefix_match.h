#pragma once

// CListPrefixMatch: what the list-prefix match found at the start of a
// paragraph: an opening bracket, the number, the closing characters and
// the formats that accept every character of the number. A fresh record
// is empty and not valid.

#include <set>
#include <string>

class CListNumbering;

struct CListPrefixMatch {
  // The opening bracket, at most one character.
  std::wstring prefix;
  // The characters recognised as the number.
  std::wstring number;
  // The list's start number, which the list detection fills.
  std::wstring listStart;
  // The closing characters, at most two.
  std::wstring suffix;
  // Members of one catalogue (not owned), ordered by address.
  std::set<const CListNumbering*> formats;
  bool valid = false;
};
