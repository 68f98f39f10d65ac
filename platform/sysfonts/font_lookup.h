#pragma once

// Finding installed fonts: the names on offer, fonts by name (also from
// bytes in a DOS code page) and fonts from a host's handle.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sysfonts/font.h"

namespace sysfonts {

// What a lookup answers for a name that no installed font carries.
enum class Fallback {
  None,     // no font
  Default,  // the font "Helvetica" resolves to: for measuring text only
};

// The PostScript names of the installed fonts, sorted, each once.
std::vector<std::string> ListPostScriptNames();

// The macOS PostScript names ("ArialMT", "Helvetica-Bold", "STSong", ...)
// whose stand-in family is installed, sorted, each once. FontByName finds
// their stand-in fonts, which carry these names in Font::StandsInFor.
std::vector<std::string> ListStandInNames();

// The installed font a UTF-8 name names, at a size (0 means 12 points).
// Tried in order: the exact PostScript name; the full name ignoring case;
// a family name ignoring case followed by style words ("Liberation Sans
// Bold Italic"); the aliases of macOS names ("Arial", "Helvetica-Bold",
// "STSong", ...), where the first installed candidate family wins (the
// font then knows the macOS face it stands in for). Null
// when none applies (unless `fallback` is Default), for an empty name or
// for text that is not well-formed UTF-8.
std::shared_ptr<Font> FontByName(std::string_view utf8Name, double size, Fallback fallback = Fallback::None);

// As FontByName without fallback, the name being bytes (up to the first
// NUL) in DOS code page 932, 936, 949 or 950, or UTF-8 for every other code
// page. Null also when the bytes do not decode.
std::shared_ptr<Font> FontByNameInCodePage(std::string_view bytes, int codePage, double size);

// The font of a host's handle: an FcPattern* naming a font file (FC_FILE,
// optional FC_INDEX and FC_SIZE). The font takes its own reference on the
// pattern. Null for a null handle or a pattern without a file.
std::shared_ptr<Font> FontFromHostHandle(void* handle);

}  // namespace sysfonts
