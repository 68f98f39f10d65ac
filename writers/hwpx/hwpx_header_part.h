#pragma once

// CHwpxHeaderPart: "Contents/header.xml", the start numbers, the seven
// reference lists the body refers to by id, the 35 layout-compatibility
// options and the document options.

#include <string>
#include <vector>

#include "writers/hwpx/hwpx_xml_part.h"
#include "writers/hwpx/owpml/border_fills.h"
#include "writers/hwpx/owpml/char_properties.h"
#include "writers/hwpx/owpml/fontfaces.h"
#include "writers/hwpx/owpml/numberings.h"
#include "writers/hwpx/owpml/para_properties.h"
#include "writers/hwpx/owpml/tab_properties.h"
#include "writers/ooxml/xml_document.h"

namespace hwpx {

// The lists of hh:refList, in their written order.
struct HwpxHeaderLists {
  owpml::CFontfaces fontfaces;
  std::vector<owpml::CElement> fontfaceGroups;
  owpml::CBorderFills borderFills;
  owpml::CCharProperties charProperties;
  owpml::CTabProperties tabProperties;
  owpml::CNumberings numberings;
  owpml::CParaProperties paraProperties;
  owpml::CElement styles;
};

class CHwpxHeaderPart : public CHwpxXmlPart {
 public:
  // The skeleton: hh:head with version 1.1 and secCnt 1, an empty
  // hh:beginNum and hh:refList, hh:compatibleDocument and hh:docOption.
  CHwpxHeaderPart();

  // The start numbers (all 1), the seven lists and their built-in
  // entries; returns the lists.
  HwpxHeaderLists Fill();

  // Keeps the values of one more hh:paraPr of the paragraph list: the
  // entries are made only while the save prints them, one at a time after
  // the list's own children, so that a document's paragraph properties
  // take a few dozen bytes each until then rather than a tree of nodes.
  void AddParaPr(const owpml::ParaPrValues& values) { paraPrs_.push_back(values); }
 protected:
  // The header printed with the kept entries (the bytes a print of the
  // whole tree holding them gives); without kept entries the document's
  // print.
  void PrintText(std::vector<char>& buffer, std::ostream* out) override;

 private:
  // Appends `node` at `depth` as the whole print does, with the kept
  // entries inside the paragraph list; with `out`, written out as the
  // buffer fills.
  void AppendWithParaPrs(std::vector<char>& buffer, XmlNodeRecord* node, int depth, std::ostream* out);

  owpml::CElement beginNum_;
  owpml::CElement refList_;
  owpml::CElement paraList_;
  std::vector<owpml::ParaPrValues> paraPrs_;
  // The pool of the entry being printed, emptied after each.
  CXmlDocument scratch_;
};

}  // namespace hwpx
