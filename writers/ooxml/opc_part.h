#pragma once

#include <string>

#include "writers/ooxml/opc_xml_part.h"

// An XML part with its place in the package: a folder that begins and ends
// with "/" and a file name. It is saved below the package's working folder.
class COpcPart : public COpcXmlPart {
 public:
  COpcPart(std::wstring folder, std::wstring name);

  // Saves the part as working folder + folder + name, opening every folder
  // below the working folder without following a link.
  bool Save(const std::wstring& workingFolder) override;

  std::wstring GetFolder() const { return folder_; }
  void SetFolder(const std::wstring& folder) { folder_ = folder; }
  std::wstring GetName() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }
  // The part name used in content types and relationship targets, such as
  // /docProps/core.xml.
  std::wstring GetFullPath() const { return folder_ + name_; }

 private:
  std::wstring folder_;
  std::wstring name_;
};
