/*
 * Stacks refusing setters between an engine's converter base and its final class. Each mixin
 * derives from its template argument, inherits that class's constructors and overrides the option
 * methods of one interface, so a final class only writes the options it supports. Word and HTML
 * build on a shared flow layer, Excel and table data on a shared table layer. The base has to
 * supply NotSupported and the virtual setters; otherwise the template does not compile once used.
 */
#pragma once

// Option setters an engine does not implement, per converter interface:
// each reports code 13 and answers false through the base's NotSupported.
// An engine's converter derives from the mixin of its interface and
// overrides the options it does implement.

#include <cstdint>

#include "api/public/converter.h"

template <class Base>
class CUnsupportedFlowOptions : public Base {
 public:
  using Base::Base;
  // The "this->" is required: Base depends on a template parameter, so a bare NotSupported would
  // not be looked up there.
  bool SetDetectLists(bool) override { return this->NotSupported(); }
  bool SetDetectTiledPages(bool) override { return this->NotSupported(); }
  bool SetHeaderAndFooterMode(int32_t) override { return this->NotSupported(); }
};

// Adds five setters to the three of the flow layer, so a Word converter starts with eight
// refusals.
template <class Base>
class CUnsupportedWordOptions : public CUnsupportedFlowOptions<Base> {
 public:
  using CUnsupportedFlowOptions<Base>::CUnsupportedFlowOptions;
  bool SetDetectTables(bool) override { return this->NotSupported(); }
  bool SetDetectToc(bool) override { return this->NotSupported(); }
  bool SetConvertMarkupAnnotations(bool) override { return this->NotSupported(); }
  bool SetReconstructionMode(int32_t) override { return this->NotSupported(); }
  bool SetRightToLeftSupport(bool) override { return this->NotSupported(); }
};

// Constructor arguments pass through the flow layer to Base unchanged, here as in the other
// two-layer mixins.
template <class Base>
class CUnsupportedHtmlOptions : public CUnsupportedFlowOptions<Base> {
 public:
  using CUnsupportedFlowOptions<Base>::CUnsupportedFlowOptions;
  bool SetImageType(int32_t) override { return this->NotSupported(); }
  bool SetKeepLineBreaks(bool) override { return this->NotSupported(); }
  bool SetHtmlSplitting(int32_t) override { return this->NotSupported(); }
  bool SetHtmlNavigation(int32_t) override { return this->NotSupported(); }
};

// Stands directly on Base, as it shares only the list setter with the flow layer. An override
// without a matching virtual method in the interface would be an error.
template <class Base>
class CUnsupportedPowerPointOptions : public Base {
 public:
  using Base::Base;
  bool SetDetectLists(bool) override { return this->NotSupported(); }
  bool SetConvertMarkupAnnotations(bool) override { return this->NotSupported(); }
  bool SetEmbedFonts(int32_t) override { return this->NotSupported(); }
  bool SetTextAnnotationsAsSpeakerNotes(bool) override { return this->NotSupported(); }
};

// Holds the setters common to Excel and table data; a change here reaches both.
template <class Base>
class CUnsupportedTableOptions : public Base {
 public:
  using Base::Base;
  bool SetAutoDetectSeparators(bool) override { return this->NotSupported(); }
  bool SetDecimalSeparator(int32_t) override { return this->NotSupported(); }
  bool SetThousandsSeparator(int32_t) override { return this->NotSupported(); }
  bool SetDetectTiledPages(bool) override { return this->NotSupported(); }
  bool SetSingleTable(int32_t) override { return this->NotSupported(); }
};

// Text annotations and markup annotations are separate options here, so an engine may override one
// and leave the other refused.
template <class Base>
class CUnsupportedExcelOptions : public CUnsupportedTableOptions<Base> {
 public:
  using CUnsupportedTableOptions<Base>::CUnsupportedTableOptions;
  bool SetConvertMarkupAnnotations(bool) override { return this->NotSupported(); }
  bool SetKeepNonTableContent(bool) override { return this->NotSupported(); }
  bool SetTextAnnotationsAsContent(bool) override { return this->NotSupported(); }
};

template <class Base>
class CUnsupportedDataOptions : public CUnsupportedTableOptions<Base> {
 public:
  using CUnsupportedTableOptions<Base>::CUnsupportedTableOptions;
  bool SetEncoding(int32_t) override { return this->NotSupported(); }
  bool SetExportFormat(int32_t) override { return this->NotSupported(); }
};

// The encoding setter is repeated here because the text kind does not share the table layer.
template <class Base>
class CUnsupportedTextOptions : public Base {
 public:
  using Base::Base;
  bool SetRemoveFootnotes(bool) override { return this->NotSupported(); }
  bool SetRemoveHeadersAndFooters(bool) override { return this->NotSupported(); }
  bool SetEncoding(int32_t) override { return this->NotSupported(); }
  bool SetKeepLineBreaks(bool) override { return this->NotSupported(); }
  bool SetTextAnnotationsAsContent(bool) override { return this->NotSupported(); }
};

// The five integer arguments are ignored, whatever their value.
template <class Base>
class CUnsupportedEpubOptions : public Base {
 public:
  using Base::Base;
  bool SetReservedOption13(int32_t) override { return this->NotSupported(); }
  bool SetReservedOption14(int32_t) override { return this->NotSupported(); }
  bool SetReservedOption15(int32_t) override { return this->NotSupported(); }
  bool SetReservedOption16(int32_t) override { return this->NotSupported(); }
  bool SetReservedOption17(int32_t) override { return this->NotSupported(); }
};
