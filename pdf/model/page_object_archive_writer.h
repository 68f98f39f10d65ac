#pragma once

// CPageObjectArchiveWriter: writes the archive format into a growable byte
// buffer: little-endian 32-bit integers and floats, length-prefixed byte
// strings, raw blocks, object records, and the state records of page
// objects. An object record carries an object and everything it reaches;
// an indirect object is written in full at its first occurrence in the
// buffer and as its number alone after that, so that a buffer is
// self-contained.
//
// A state record starts with present (0: no such state) and changed (0:
// the same shared state as the one of its kind this writer wrote last);
// only a changed state writes its fields. A page object's state record
// holds its box (left, bottom, right, top), kind, clip, text and line
// states, colour and general state scalars and the data of its kind; the
// objects it needs (fonts, colour spaces, images...) are written around it
// by CPageObjectArchive.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "platform/pdf/page/pdfium_graphic_states.h"

class CPdfiumObject;
class CPdfiumPageObject;

class CPageObjectArchiveWriter {
 public:
  CPageObjectArchiveWriter() = default;

  void WriteInt(int32_t value);
  void WriteUInt(uint32_t value);
  void WriteFloat(float value);
  // The length as an integer, then the bytes.
  void WriteByteString(std::string_view bytes);
  // The bytes alone.
  void WriteRaw(const uint8_t* data, size_t size);

  // Writes the object record of `object` (null: the integer -1 alone). A
  // reference that does not resolve is written as the null object.
  void WriteObject(const CPdfiumObject* object);

  // The page-object state record of `object`; nothing for null. False
  // when the object cannot be written (a hostile size).
  bool WritePageObject(const CPdfiumPageObject* object);
  // State records.
  void WriteClipPath(const CPdfiumClipPath& clip);
  void WriteGraphState(const CPdfiumGraphState& state);
  void WriteTextState(const CPdfiumTextState& state);
  void WriteColorState(const CPdfiumColorState& state);
  void WriteGeneralState(const CPdfiumGeneralState& state);

  // What the writer has written and remembers, to go back to after a
  // record that fails half-way: the bytes and both memories.
  struct Checkpoint {
    size_t size = 0;
    size_t writtenCount = 0;
    CPdfiumClipPath clip;
    CPdfiumGraphState graph;
    CPdfiumTextState text;
    CPdfiumColorState color;
    CPdfiumGeneralState general;
  };
  Checkpoint Mark() const;
  void Rewind(const Checkpoint& mark);

  // The numbers of the indirect objects written in full so far; the writer
  // forgets them, so that it writes those objects in full again.
  std::set<uint32_t> TakeWrittenNumbers();

  const std::vector<uint8_t>& GetBuffer() const { return buffer_; }
  std::vector<uint8_t> TakeBuffer() { return std::move(buffer_); }

 private:
  void WriteObjectAt(const CPdfiumObject* object, int depth);
  void WriteNullRecord();
  bool WritePageObjectAt(const CPdfiumPageObject* object, int depth);
  void WriteClipPathAt(const CPdfiumClipPath& clip, int depth);
  // The present and changed words of a state record; true when its fields
  // follow (the caller then makes `state` the last of its kind).
  template <typename State>
  bool WriteStateHeader(const State& state, State* last);
  void WritePoints(const CPdfiumPathData* path);
  void WriteMatrix(const CPdfiumMatrix& m);

  std::vector<uint8_t> buffer_;
  // Numbers of the indirect objects written in full, and the same numbers
  // in the order written (a rewind takes back the latest).
  std::set<uint32_t> written_;
  std::vector<uint32_t> writtenOrder_;
  // The states written last, by kind.
  CPdfiumClipPath lastClip_;
  CPdfiumGraphState lastGraph_;
  CPdfiumTextState lastText_;
  CPdfiumColorState lastColor_;
  CPdfiumGeneralState lastGeneral_;
};
