#pragma once

// CXfdfMarkupHandler: the attributes every markup element carries after
// the common ones (creationdate, subject, title, opacity, rotation) and its
// rich-text contents; and the "data" element that carries a stream's bytes.

#include "pdf/annot/xfdf/xfdf_annot_handler.h"

class CPdfiumStream;

class CXfdfMarkupHandler : public CXfdfAnnotHandler {
 public:
  using CXfdfAnnotHandler::CXfdfAnnotHandler;

  // WriteXfdfMarkupAttributes and ReadXfdfMarkupAttributes.
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override;
  bool Read(const XfdfXmlNode* element) override;
};

bool WriteXfdfMarkupAttributes(CXfdfMarkupHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml);
bool ReadXfdfMarkupAttributes(CXfdfMarkupHandler* handler, const XfdfXmlNode* element);

// Appends a "data" element with the stream's bytes: raw (as stored, hex)
// or filtered (decoded text with "<" and ">" escaped). Filtered data that
// would not read back the same (a NUL byte, or the texts "&lt;" or "&gt;")
// is written raw instead.
void WriteXfdfStreamData(CPdfiumStream* stream, XfdfXmlNode* parent, XfdfXmlDocument* xml, bool raw);
// Replaces the stream's data from the parent's "data" child. The stored
// bytes always match Filter: raw data keeps the "filter" attribute,
// filtered text is stored Flate-compressed with Filter FlateDecode.
void ReadXfdfStreamData(CPdfiumStream* stream, const XfdfXmlNode* parent);
