#pragma once

// CPdfiumFileLocator: a file specification, a string or a dictionary. Names
// in the PDF file-specification form use "/" between components, as POSIX
// paths do, so on this platform a path and its PDF form are the same text.

#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumObject;
class CPdfiumStream;

class CPdfiumFileLocator {
 public:
  // Over a string or a dictionary (references followed); other objects
  // give an empty file specification.
  explicit CPdfiumFileLocator(CPdfiumObject* object);

  CPdfiumObject* GetObject() const { return object_; }
  // The file name: for a dictionary UF, else F, else Unix, Mac or DOS; for
  // a string the string itself. A URL (FS URL) comes as written, other
  // names as a POSIX path. False (empty) when there is none.
  bool GetFileName(CPdfiumWideString* name) const;
  // Sets the file name: F gets the bytes in the default code page and UF a
  // text string; a URL also gets FS URL. A string file specification gets
  // the bytes. Nothing for an empty file specification.
  void SetFileName(const CPdfiumWideString& name, bool isUrl = false);
  // The embedded file stream: EF's UF, else its F; null when none.
  CPdfiumStream* GetFileStream() const;

  // A name in the PDF form as a POSIX path, and back.
  static CPdfiumWideString DecodeFileName(const CPdfiumWideString& pdfName) { return pdfName; }
  static CPdfiumWideString EncodeFileName(const CPdfiumWideString& path) { return path; }

 private:
  CPdfiumObject* object_;
};
