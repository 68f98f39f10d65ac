#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/ooxml/xml_document.h"

// An XML document in its own memory pool that is written to a file whole.
// Every node made on the part's document stays valid as long as the part.
class COpcXmlPart {
 public:
  // With `withDeclaration` the document's first node is the XML declaration
  // holding `declaration`, or the standard UTF-8, standalone one when that
  // is empty; root elements follow it.
  explicit COpcXmlPart(bool withDeclaration = true, std::string_view declaration = {});
  // Frees the pool blocks of the document; never throws.
  virtual ~COpcXmlPart();
  COpcXmlPart(const COpcXmlPart&) = delete;
  COpcXmlPart& operator=(const COpcXmlPart&) = delete;

  // Prints the whole document into the file at `path` (created or
  // truncated; a symbolic link in its place is refused). False when the
  // file cannot be made or a write or the close fails.
  virtual bool Save(const std::wstring& path);

  // With `skip`, a save whose print is the one this part's last save wrote,
  // into a file that still has that length, writes nothing (for a part
  // saved again and again while it seldom changes).
  void SetSkipUnchangedSaves(bool skip) {
    skipUnchanged_ = skip;
    lastSaved_.clear();
    printedSaved_ = false;
  }

  // Text printed elsewhere (a part built on another thread) that the
  // part's saves write in place of its document's print.
  void SetPrinted(std::vector<char> text) {
    printed_ = std::move(text);
    printedSaved_ = false;
  }

  // The bytes a save writes: the text SetPrinted gave, else the
  // document's print.
  void PrintInto(std::vector<uint8_t>* bytes);

  CXmlDocument* GetDocument() { return &document_; }
  // The buffer the printer is lent for this part's saves and pieces.
  std::vector<char>& GetPrintBuffer() { return printBuffer_; }

 protected:
  // Prints the document into `relative` below the folder `root` (UTF-8),
  // opening every folder on the way without following a link.
  bool SaveBelow(const std::string& root, const std::string& relative);
  // Appends the part's print to `buffer`; with `out`, the buffer is
  // written out to it as it fills and at the end (it is empty then), so
  // that a large part is never held printed as a whole. The document's
  // print; a part whose text holds more than its tree overrides it.
  virtual void PrintText(std::vector<char>& buffer, std::ostream* out);

 private:
  // Prints the document and writes it unless the file at `path` below
  // `root` holds it already (see SetSkipUnchangedSaves).
  bool SaveBelowIfChanged(const std::string& root, const std::string& relative);

  CXmlDocument document_;
  std::vector<char> printBuffer_;
  bool skipUnchanged_ = false;
  // What the last save wrote of the document's print; empty when unknown.
  std::vector<char> lastSaved_;
  // The text SetPrinted gave; empty: the document is printed.
  std::vector<char> printed_;
  // The last save wrote `printed_` as it is now.
  bool printedSaved_ = false;
};

// The declaration text of every package part.
inline constexpr char kXmlPartDeclaration[] =
    "xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"";
