/*
 * Paragraph nodes are printed into a buffer, written out in blocks and then freed, so the section
 * can go to its file in several passes. PrintParagraphs opens the file and writes the head before
 * the first paragraphs; Save adds the last ones and the end tag. Both go through WriteBuffer, and
 * they share the file, the paragraph pool and the failed state.
 */
#include "writers/hwpx/hwpx_section_part.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/ooxml/directory.h"
#include "writers/ooxml/part_path.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/ooxml/zip_io.h"

namespace hwpx {

namespace {

struct DirectoryDestroyer {
  void operator()(minizpp::IDirectory* dir) const { dir->Destroy(); }
};

}  // namespace

void CHwpxSectionPart::FileCloser::operator()(minizpp::IZipIo* file) const {
  file->Close();
  file->Destroy();
}

CHwpxSectionPart::CHwpxSectionPart() : CHwpxXmlPart(L"/Contents/", L"section0.xml", "hs:sec", true) {
  // This handle pairs the root's node with the separate pool, so paragraphs hang under the root
  // while their memory can be released apart from it.
  paragraphRoot_ = owpml::CElement(CXmlNode(&paragraphs_, GetRoot().GetNode().GetNode()));
}

CHwpxSectionPart::~CHwpxSectionPart() = default;

bool CHwpxSectionPart::OpenFile(const std::wstring& workingFolder) {
  std::string root;
  std::string relative;
  GetPartPaths(workingFolder, GetFullPath(), &root, &relative);
  if (root.empty()) return false;
  std::unique_ptr<minizpp::IDirectory, DirectoryDestroyer> dir(minizpp::OpenDirectoryObject(root.c_str()));
  if (!dir) return false;
  file_.reset(dir->OpenFile(relative.c_str(), minizpp::kZipIoWrite | minizpp::kZipIoCreate));
  return file_ != nullptr;
}

void CHwpxSectionPart::WriteBuffer(bool all) {
  std::vector<char>& buffer = GetPrintBuffer();
  if (buffer.empty() || (!all && buffer.size() < kXmlPrintBufferCapacity)) return;
  // After a failure nothing more is written, but the buffer is still cleared so that it cannot
  // grow.
  if (!failed_ && file_ && file_->Write(buffer.data(), buffer.size()) != buffer.size()) failed_ = true;
  buffer.clear();
}

bool CHwpxSectionPart::PrintParagraphs(const std::wstring& workingFolder) {
  XmlNodeRecord* root = GetRoot().GetNode().GetNode();
  if (finished_ || !root) return false;
  // Without paragraphs no file is made, so Save can still write the part whole.
  if (!root->first_node()) return !failed_;
  std::vector<char>& buffer = GetPrintBuffer();
  if (buffer.capacity() < kXmlPrintBufferCapacity) buffer.reserve(kXmlPrintBufferCapacity);
  if (!file_ && !failed_) {
    if (OpenFile(workingFolder)) {
      // What a whole print puts before the root's children: the nodes
      // before the root (the declaration) and the root's start tag.
      for (const XmlNodeRecord* node = GetDocument()->GetNode()->first_node(); node && node != root;
           node = node->next_sibling())
        AppendXmlNodeAt(buffer, node, 0);
      AppendXmlStartTag(buffer, root, 0);
    } else {
      failed_ = true;
    }
  }
  if (!failed_) {
    for (const XmlNodeRecord* child = root->first_node(); child; child = child->next_sibling()) {
      AppendXmlNodeAt(buffer, child, 1);
      WriteBuffer(false);
    }
    WriteBuffer(true);
  }
  buffer.clear();
  // The children are unlinked before the pool is cleared; otherwise the root would point into
  // released memory.
  root->remove_all_nodes();
  paragraphs_.Clear();
  return !failed_;
}

bool CHwpxSectionPart::Save(const std::wstring& workingFolder) {
  if (finished_) return !failed_;
  if (!file_ && !failed_) return CHwpxXmlPart::Save(workingFolder);
  finished_ = true;
  if (!file_) return false;
  XmlNodeRecord* root = GetRoot().GetNode().GetNode();
  std::vector<char>& buffer = GetPrintBuffer();
  for (const XmlNodeRecord* child = root->first_node(); child; child = child->next_sibling()) {
    AppendXmlNodeAt(buffer, child, 1);
    WriteBuffer(false);
  }
  // The root's end tag and the line feed that ends the document.
  AppendXmlEndTag(buffer, root, 0);
  buffer.push_back('\n');
  WriteBuffer(true);
  root->remove_all_nodes();
  paragraphs_.Clear();
  // The file is taken out of the smart pointer because Close's result is needed here and
  // FileCloser would close it a second time.
  minizpp::IZipIo* file = file_.release();
  bool closed = file->Close();
  file->Destroy();
  return closed && !failed_;
}

}  // namespace hwpx
