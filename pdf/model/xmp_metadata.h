#pragma once

// CXmpMetadata: the fixed record in which the program keeps a document's
// XMP metadata (document properties, PDF/A identification, media
// management, history, PDF/A extension schemas, metadata date, rendition
// class), with the element records of its lists. xmp_packet.h parses a
// packet into it and serialises it back.

#include <cstdint>
#include <string>
#include <vector>

// A date and time as XMP writes it. A record whose fields are all zero
// holds no date.
struct CXmpDateTime {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  uint8_t hasDate = 0;
  uint8_t hasTime = 0;
  uint8_t hasTimeZone = 0;
  int8_t tzSign = 0;  // -1 west of UTC, 0 UTC, +1 east
  int32_t tzHour = 0;
  int32_t tzMinute = 0;
  int32_t nanoSecond = 0;

  bool IsZero() const;
  bool operator==(const CXmpDateTime&) const = default;
};

struct CXmpDocumentProperties {
  std::wstring title;
  std::wstring creator;
  std::wstring description;
  std::wstring keywords;
  std::wstring creatorTool;
  std::wstring producer;
  CXmpDateTime createDate;
  CXmpDateTime modifyDate;
  bool operator==(const CXmpDocumentProperties&) const = default;
};

struct CXmpPdfAIdentification {
  int32_t part = 0;
  int32_t amd = 0;
  int32_t corr = 0;
  int32_t conformance = 0;  // the code of 'A', 'B', 'U'...; 0 for none
  bool operator==(const CXmpPdfAIdentification&) const = default;
};

struct CXmpMediaManagement {
  std::wstring instanceID;
  std::wstring documentID;
  int32_t versionID = 0;
  bool operator==(const CXmpMediaManagement&) const = default;
};

struct CXmpExtensionProperty {
  std::wstring name;
  std::wstring valueType;
  std::wstring category;
  std::wstring description;
  bool operator==(const CXmpExtensionProperty&) const = default;
};

struct CXmpValueTypeField {
  std::wstring name;
  std::wstring valueType;
  std::wstring description;
  bool operator==(const CXmpValueTypeField&) const = default;
};

struct CXmpValueType {
  std::wstring type;
  std::wstring namespaceURI;
  std::wstring prefix;
  std::wstring description;
  std::vector<CXmpValueTypeField> fields;
  bool operator==(const CXmpValueType&) const = default;
};

struct CXmpExtensionSchema {
  std::wstring schema;  // the schema's description text
  std::wstring namespaceURI;
  std::wstring prefix;
  std::vector<CXmpExtensionProperty> properties;
  std::vector<CXmpValueType> valueTypes;
  bool operator==(const CXmpExtensionSchema&) const = default;
};

struct CXmpHistoryEvent {
  std::wstring action;
  std::wstring instanceID;
  std::wstring parameters;
  std::wstring softwareAgent;
  CXmpDateTime when;
  bool operator==(const CXmpHistoryEvent&) const = default;
};

// xmpMM RenditionClass; the words are "default", "draft", "low-res",
// "proof", "screen", "thumbnail".
enum XmpRenditionClass : uint32_t {
  kXmpRenditionDefault = 0,
  kXmpRenditionDraft = 1,
  kXmpRenditionLowRes = 2,
  kXmpRenditionProof = 3,
  kXmpRenditionScreen = 4,
  kXmpRenditionThumbnail = 5,
};

class CXmpMetadata {
 public:
  CXmpMetadata() = default;

  std::wstring format;
  CXmpDocumentProperties documentProperties;
  CXmpPdfAIdentification pdfaIdentification;
  CXmpMediaManagement mediaManagement;
  std::vector<CXmpExtensionSchema> extensionSchemas;
  std::vector<CXmpHistoryEvent> history;
  CXmpDateTime metadataDate;
  uint32_t renditionClass = kXmpRenditionDefault;

  bool operator==(const CXmpMetadata&) const = default;
};
