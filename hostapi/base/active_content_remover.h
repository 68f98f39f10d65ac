#pragma once

// CActiveContentRemover: finds and removes a document's actions and
// scripts. It looks at every place a viewer runs one from: the catalog's
// OpenAction and AA, each page's AA, every annotation of every page, every
// form field and widget (kids included), every outline item and the
// JavaScript name tree; link annotations count too and are taken off their
// pages. An "A" or "AA" entry counts only when it is a dictionary (an
// OpenAction array is a destination and stays). Each dictionary is visited
// once, so cycles in outlines or field trees end.

class CPdfiumDictionary;
class CPdfiumDocument;

class CActiveContentRemover {
 public:
  explicit CActiveContentRemover(CPdfiumDocument* document) : document_(document) {}

  // True when any action, script or link annotation is present; false
  // without a document.
  bool HasActiveContent() const;
  // Removes them all. Nothing without a document.
  void RemoveActiveContent() const;

 private:
  CPdfiumDictionary* Catalog() const;

  CPdfiumDocument* document_;
};
