#pragma once

#include <cstdint>

// One object number of a full save: whether the object is part of the new
// file, how it is written (the kind letter) and what the cross-reference
// section lists for it.
//
// Kind letters: 0 not yet classified; 'n' plain object; 'c' candidate for
// a new object stream; 'r' member of a new object stream; 'z' object
// stream to write; 'o' object inside an object stream; 'd' metadata
// stream; 's' stream copied with its stored data; 'i' stream re-encoded in
// memory; 'm' stream re-encoded with an indirect Length; 'l' that Length
// object; 'e' the new encryption dictionary; 'x' the cross-reference
// stream; 'f' free entry.
struct SaveEntry {
  uint8_t inUse = 0;
  uint8_t kind = 0;
  // The generation the section lists (for 'o' the index inside the object
  // stream); -1 until set.
  int32_t generation = -1;
  // A written object's file offset; a free entry's next free number; an
  // 'o' entry's object-stream number. -1 until set. 64-bit, since offsets
  // are.
  int64_t link = -1;
  // For an 'm' stream the number of its Length object; for an 'l' entry,
  // between its stream and itself, the measured data length. -1 until set.
  int64_t lengthObjectNumber = -1;
  // The renumbered object number; -1 until set (0 or less: not renumbered).
  int32_t newNumber = -1;
};
