#pragma once

// CPdfiumSyntaxParser: the PDF tokenizer and object reader over a byte
// range: a file (through a reader) or a memory block. It reads tokens,
// numbers, names, strings, arrays, dictionaries, streams, references and
// "N G obj ... endobj"; it needs no cross-reference table (references are
// made against the object list it is given, and a stream's Length that is
// a reference is resolved through that list).
//
// Positions are offsets from the header offset (the first byte of
// "%PDF"), so that files with junk before the header keep their offsets.
//
// Hostile input gives a failure (a null object, a false result), never
// unbounded work: nesting is capped at pdfium_limits::kMaxNestingDepth,
// containers at pdfium_limits::kMaxContainerEntries entries, and nothing
// is read past the end of the range. Damage inside an array or dictionary
// (a stray token, a value that does not parse, a key that is no name) is
// stepped over and the rest kept; "endobj" inside containers closes them;
// an object cut short (the end of the data, a limit, a keyword such as
// "obj" or "trailer") fails as a whole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_object.h"

class CPdfiumDictionary;
class CPdfiumObjectList;
class IPdfiumStreamDecryptor;

// What ParseIndirectObjectAt found.
struct PdfiumIndirectObject {
  uint32_t objNum = 0;
  uint32_t genNum = 0;
  // The object with its number and generation set; null on failure.
  std::unique_ptr<CPdfiumObject> object;
  // The position after "endobj", or after the object when "endobj" is
  // missing.
  int64_t end = 0;
};

class CPdfiumSyntaxParser {
 public:
  // Over `reader` (not owned), which must outlive the parser and the
  // streams it makes: their data stays in the file.
  explicit CPdfiumSyntaxParser(IPdfiumFileRead* reader, int64_t headerOffset = 0);
  // Over a memory block (not owned) that outlives the parser; streams
  // parsed from it copy their bytes.
  CPdfiumSyntaxParser(const uint8_t* data, size_t size);
  ~CPdfiumSyntaxParser();
  CPdfiumSyntaxParser(const CPdfiumSyntaxParser&) = delete;
  CPdfiumSyntaxParser& operator=(const CPdfiumSyntaxParser&) = delete;

  // Parses a memory block from now on (an object stream's data), with
  // positions counted from its start; RestoreState goes back.
  void RetargetToBuffer(const uint8_t* data, size_t size);

  // The header offset: position 0 is this far into the file.
  int64_t GetHeaderOffset() const { return headerOffset_; }
  void SetHeaderOffset(int64_t headerOffset);
  // Size of the range, counted from the header offset.
  int64_t GetSize() const { return size_ - headerOffset_; }
  int64_t GetPos() const { return pos_; }
  // Moves to `pos`, clamped to [0, GetSize()].
  void SetPos(int64_t pos);
  bool IsAtEnd() const { return pos_ >= GetSize(); }

  // Where the reader is, for nested reads (for instance resolving a stream
  // Length at another offset).
  struct State {
    const uint8_t* buffer = nullptr;
    size_t bufferSize = 0;
    int64_t headerOffset = 0;
    int64_t pos = 0;
  };
  State SaveState() const;
  void RestoreState(const State& state);

  // The decryptor given to streams read from the file (not owned; null
  // for none). Strings are not decrypted here.
  void SetDecryptor(const IPdfiumStreamDecryptor* decryptor) { decryptor_ = decryptor; }

  // The byte at `pos`; false past the end.
  bool GetByteAt(int64_t pos, uint8_t* byte);
  // Skips white space and comments.
  void SkipWhiteSpace();
  // The next token: a delimiter token ("<<", ">>", "[", "]", "(", ")",
  // "<", ">", "{", "}"), a name with its slash and escapes as written, or a
  // run of regular characters. Empty at the end. *isNumber (optional) is
  // set when the token is made of digits, signs and points with at least
  // one digit.
  CPdfiumByteString GetNextWord(bool* isNumber = nullptr);
  // Reads the next token as an integer (digits with an optional sign);
  // false, with the position left where it was, for anything else or a
  // value beyond the int64 range.
  bool ReadNumber(int64_t* value);
  // Consumes the next token when it equals `keyword`; false (position
  // unchanged) otherwise.
  bool ReadKeyword(std::string_view keyword);
  // Reads "N G obj"; false (position unchanged) when it is not there or N
  // or G is out of range.
  bool ReadIndirectObjectHeader(uint32_t* objNum, uint32_t* genNum);

  // Parses the object at the position. References are made against `list`
  // (may be null). A dictionary followed by "stream" becomes a stream of
  // object `objNum` generation `genNum`. Null on failure (malformed or
  // unterminated syntax, a keyword that is no object, limits exceeded).
  std::unique_ptr<CPdfiumObject> GetObject(CPdfiumObjectList* list, uint32_t objNum = 0, uint32_t genNum = 0);
  // The kind (1 to 9) of the object at the position, without reading a
  // stream's data; 0 on failure. The position afterwards is unspecified.
  uint32_t GetObjectTypeOnly();
  // Parses "N G obj <object> endobj" at `offset`.
  PdfiumIndirectObject ParseIndirectObjectAt(int64_t offset, CPdfiumObjectList* list);

  // Position of the first `keyword` at or after `from` that stands as a
  // token of its own (not part of a longer run of regular characters),
  // looking at most `limit` bytes ahead; -1 when there is none.
  int64_t FindKeyword(std::string_view keyword, int64_t from, int64_t limit);
  // Position of the first "endstream" at or after `from` (at most `limit`
  // bytes ahead) that no regular character follows, whatever precedes it:
  // writers put it straight after binary data; -1 when there is none.
  int64_t FindStreamEnd(int64_t from, int64_t limit);
  // Position of the first object header "N G obj" (two integers and the
  // keyword, each after white space or at the start) at or after `from`,
  // looking at most `limit` bytes ahead; -1 when there is none.
  int64_t FindObjectHeader(int64_t from, int64_t limit);

  // Decodes the #xx escapes of a name as written (without its slash).
  static CPdfiumByteString DecodeName(std::string_view written);
  // Reads a number token: an integer within the int32 range, else a real.
  static std::unique_ptr<CPdfiumObject> ParseNumber(std::string_view word);

 private:
  bool Byte(int64_t pos, uint8_t* byte) {
    int64_t physical = pos + headerOffset_;
    if (buffer_) {
      if (physical < 0 || physical >= size_) return false;
      *byte = buffer_[physical];
      return true;
    }
    if (physical >= windowStart_ && physical < windowStart_ + static_cast<int64_t>(windowSize_)) {
      *byte = window_[static_cast<size_t>(physical - windowStart_)];
      return true;
    }
    return Refill(physical, byte);
  }
  bool Refill(int64_t pos, uint8_t* byte);
  // Byte() as a byte source for the string readers.
  auto ByteSource() {
    return [this](size_t pos, uint8_t* byte) { return Byte(static_cast<int64_t>(pos), byte); };
  }
  // Reads the run of regular characters at the position.
  void ReadRegularRun(std::string* out);
  std::unique_ptr<CPdfiumObject> ParseValue(CPdfiumObjectList* list, int depth);
  std::unique_ptr<CPdfiumObject> ParseArray(CPdfiumObjectList* list, int depth);
  std::unique_ptr<CPdfiumDictionary> ParseDictionary(CPdfiumObjectList* list, int depth);
  // Marks the object being parsed as cut short (the end of the data, a
  // limit, a structure keyword): the containers around give up instead of
  // stepping over the damage. Returns null.
  std::unique_ptr<CPdfiumObject> Broken();
  // Steps over one stray value, token or byte inside a container.
  void SkipStray(int depth);
  std::unique_ptr<CPdfiumObject> ParseLiteralString();
  std::unique_ptr<CPdfiumObject> ParseHexString();
  std::unique_ptr<CPdfiumObject> ReadStream(std::unique_ptr<CPdfiumDictionary> dict, CPdfiumObjectList* list,
                                            uint32_t objNum, uint32_t genNum);
  // After an integer token: "G R" makes a reference.
  std::unique_ptr<CPdfiumObject> TryReference(std::string_view first, CPdfiumObjectList* list);
  int64_t ResolveLength(const CPdfiumDictionary& dict, CPdfiumObjectList* list, uint32_t objNum);
  int64_t FindToken(std::string_view keyword, int64_t from, int64_t limit, bool afterAnything);

  IPdfiumFileRead* reader_ = nullptr;
  const IPdfiumStreamDecryptor* decryptor_ = nullptr;
  // Memory mode: the block (null in reader mode).
  const uint8_t* buffer_ = nullptr;
  // Reader mode: a window of the file.
  std::vector<uint8_t> window_;
  int64_t windowStart_ = 0;
  size_t windowSize_ = 0;
  // Size of the whole range (the block or the file) and the header offset.
  int64_t size_ = 0;
  int64_t headerOffset_ = 0;
  int64_t pos_ = 0;
  // Set when the object being parsed was cut short (see Broken).
  bool broken_ = false;
  // Set when "endobj" stood where a value belonged: the open containers
  // end there.
  bool closed_ = false;
};
