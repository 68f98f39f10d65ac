/*
 * Turns a RapidXML node tree into indented markup, walking it iteratively and emitting into a byte
 * vector the caller owns. Each step writes a node whole or just its opening; the walk then goes to
 * the first child, the next sibling or back to the parent, where the end tag follows. Between
 * nodes a full buffer may be drained to a stream. The stream functions wrap this walk with buffer
 * preparation, an optional move back over the stream's tail and a final flush.
 */
#include "writers/ooxml/xml_printer.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <string_view>

#include "writers/ooxml/xml_text.h"

namespace {

// Names and markup are short: byte pushes beat a range insert there.
void Put(std::vector<char>& out, std::string_view text) {
  if (text.size() <= 8) {
    for (char c : text) out.push_back(c);
  } else {
    out.insert(out.end(), text.begin(), text.end());
  }
}

// The count converts to an unsigned size, so depth must not be negative; the public functions that
// take a depth clamp it to 0 first.
void Indent(std::vector<char>& out, int depth) { out.insert(out.end(), depth, '\t'); }

std::string_view NameOf(const XmlNodeRecord* node) { return {node->name(), node->name_size()}; }
std::string_view ValueOf(const XmlNodeRecord* node) { return {node->value(), node->value_size()}; }

void PutAttributes(std::vector<char>& out, const XmlNodeRecord* node) {
  for (const XmlAttributeRecord* a = node->first_attribute(); a; a = a->next_attribute()) {
    std::string_view value(a->value(), a->value_size());
    // The delimiter is chosen per value: it's gives "it's", and a value with a double quote is
    // delimited by single quotes. With both kinds inside, the double quote stays as it is and the
    // apostrophe becomes &apos;, because keepQuote is the quote that does not delimit.
    char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
    out.push_back(' ');
    Put(out, std::string_view(a->name(), a->name_size()));
    out.push_back('=');
    out.push_back(quote);
    AppendXmlEscaped(out, value, quote == '"' ? '\'' : '"');
    out.push_back(quote);
  }
}

// Writes no indentation itself: an element printed on one line needs its end tag directly after
// the text, while CloseNode indents first.
void PutEndTag(std::vector<char>& out, const XmlNodeRecord* node) {
  Put(out, "</");
  Put(out, NameOf(node));
  Put(out, ">\n");
}

// Writes `node` at `depth`. Answers true when only its opening has been
// written and its children are to follow; otherwise the node is complete,
// line feed included.
bool OpenNode(std::vector<char>& out, const XmlNodeRecord* node, int depth) {
  switch (node->type()) {
    case rapidxml::node_document:
      // An empty document still prints the one line feed that CloseNode would give a document with
      // children.
      if (node->first_node()) return true;
      out.push_back('\n');
      return false;
    case rapidxml::node_element: {
      Indent(out, depth);
      out.push_back('<');
      Put(out, NameOf(node));
      PutAttributes(out, node);
      const XmlNodeRecord* child = node->first_node();
      // An element's own value counts only while it has no child; once there is a child, the value
      // is not printed.
      if (!child && node->value_size() == 0) {
        Put(out, "/>\n");
        return false;
      }
      out.push_back('>');
      if (!child) {
        // Text sits directly between the tags, with no tab or line feed that a reader would take
        // as part of it. The 0 escapes both kinds of quote.
        AppendXmlEscaped(out, ValueOf(node), 0);
      } else if (!child->next_sibling() && child->type() == rapidxml::node_data) {
        AppendXmlEscaped(out, ValueOf(child), 0);
      } else {
        // Several children, or a single one that is not text: the walk prints them one level
        // deeper and CloseNode writes the end tag.
        out.push_back('\n');
        return true;
      }
      PutEndTag(out, node);
      return false;
    }
    case rapidxml::node_data:
      Indent(out, depth);
      AppendXmlEscaped(out, ValueOf(node), 0);
      break;
    case rapidxml::node_cdata:
      Indent(out, depth);
      Put(out, "<![CDATA[");
      AppendXmlFiltered(out, ValueOf(node));
      Put(out, "]]>");
      break;
    case rapidxml::node_declaration:
      Indent(out, depth);
      Put(out, "<?xml");
      PutAttributes(out, node);
      Put(out, "?>");
      break;
    case rapidxml::node_comment:
      Indent(out, depth);
      Put(out, "<!--");
      AppendXmlFiltered(out, ValueOf(node));
      Put(out, "-->");
      break;
    case rapidxml::node_doctype:
      Indent(out, depth);
      Put(out, "<!DOCTYPE ");
      AppendXmlFiltered(out, ValueOf(node));
      out.push_back('>');
      break;
    case rapidxml::node_pi:
      Indent(out, depth);
      Put(out, "<?");
      Put(out, NameOf(node));
      out.push_back(' ');
      AppendXmlFiltered(out, ValueOf(node));
      Put(out, "?>");
      break;
  }
  out.push_back('\n');
  return false;
}

// Ends a node whose children have been written.
void CloseNode(std::vector<char>& out, const XmlNodeRecord* node, int depth) {
  // Only documents and elements get here, since OpenNode answers true for no other type.
  if (node->type() == rapidxml::node_document) {
    out.push_back('\n');
    return;
  }
  Indent(out, depth);
  PutEndTag(out, node);
}

void PrepareBuffer(std::vector<char>& buffer) {
  // Clearing a vector keeps its capacity, so a buffer lent again for the next part normally needs
  // no new allocation.
  if (buffer.capacity() < kXmlPrintBufferCapacity) buffer.reserve(kXmlPrintBufferCapacity);
}

void Flush(std::ostream& out, std::vector<char>& buffer) {
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  buffer.clear();
}

void MoveOverTail(std::ostream& out, int32_t tailLength) {
  // Counts back from the end: a tail of 10 in a stream of 100 bytes puts the next write at offset
  // 90. Zero or less leaves the write position where it is.
  if (tailLength > 0) out.seekp(-static_cast<std::streamoff>(tailLength), std::ios_base::end);
}

}  // namespace

namespace {

// Walks the tree through its parent and sibling links, so that the depth
// of a tree never matters. With a stream, the buffer is written out
// whenever it holds a block's worth, so a large document is never held
// printed in memory as a whole.
void WalkXmlNode(std::vector<char>& buffer, const XmlNodeRecord* start, std::ostream* out, int startDepth = 0) {
  if (!start) return;
  const XmlNodeRecord* node = start;
  int depth = startDepth;
  auto flush = [&] {
    // Checked only after a complete node or an end tag, so the buffer may grow past the block size
    // by whatever was added since the last check.
    if (out && buffer.size() >= kXmlPrintBufferCapacity) Flush(*out, buffer);
  };
  for (;;) {
    if (OpenNode(buffer, node, depth)) {
      // The document node adds no level, so the root element is printed at the same depth as the
      // document, normally 0.
      if (node->type() == rapidxml::node_element) ++depth;
      node = node->first_node();
      continue;
    }
    flush();
    for (;;) {
      // Must come before the sibling step. It keeps the siblings of the start node out of the
      // print, and RapidXML defines next_sibling only for a node with a parent, which a detached
      // start node lacks.
      if (node == start) return;
      if (node->next_sibling()) {
        node = node->next_sibling();
        break;
      }
      // The last child is done, so its parent gets its end tag. The loop then repeats with the
      // parent, closing as many levels as end here. Depth drops before the tag is written, which
      // lines it up with the start tag.
      node = node->parent();
      if (node->type() == rapidxml::node_element) --depth;
      CloseNode(buffer, node, depth);
      flush();
    }
  }
}

}  // namespace

void AppendXmlNode(std::vector<char>& buffer, const XmlNodeRecord* start) { WalkXmlNode(buffer, start, nullptr); }

void AppendXmlNodeAt(std::vector<char>& buffer, const XmlNodeRecord* node, int depth, std::ostream* out) {
  WalkXmlNode(buffer, node, out, depth < 0 ? 0 : depth);
}

void FlushXmlBuffer(std::ostream& out, std::vector<char>& buffer, bool all) {
  if (all || buffer.size() >= kXmlPrintBufferCapacity) Flush(out, buffer);
}

void AppendXmlStartTag(std::vector<char>& buffer, const XmlNodeRecord* element, int depth) {
  if (!element) return;
  Indent(buffer, depth < 0 ? 0 : depth);
  buffer.push_back('<');
  Put(buffer, NameOf(element));
  PutAttributes(buffer, element);
  Put(buffer, ">\n");
}

void AppendXmlEndTag(std::vector<char>& buffer, const XmlNodeRecord* element, int depth) {
  if (!element) return;
  Indent(buffer, depth < 0 ? 0 : depth);
  PutEndTag(buffer, element);
}

bool PrintXmlNode(std::ostream& out, const XmlNodeRecord* node, std::vector<char>& buffer) {
  PrepareBuffer(buffer);
  // The walk writes out full blocks only; the flush after it delivers the rest, along with
  // anything the buffer held before the call.
  WalkXmlNode(buffer, node, &out);
  Flush(out, buffer);
  return true;
}

bool PrintXmlChildren(std::ostream& out, const XmlNodeRecord* node, std::vector<char>& buffer) {
  PrepareBuffer(buffer);
  if (node) {
    for (const XmlNodeRecord* child = node->first_node(); child; child = child->next_sibling()) {
      // Each child is the start of its own walk at depth 0, which is why a walk must not run on
      // into siblings.
      WalkXmlNode(buffer, child, &out);
    }
  }
  Flush(out, buffer);
  return true;
}

bool PrintXmlNodeOverTail(std::ostream& out, const XmlNodeRecord* node, std::vector<char>& buffer,
                          int32_t tailLength) {
  MoveOverTail(out, tailLength);
  return PrintXmlNode(out, node, buffer);
}

bool PrintXmlChildrenOverTail(std::ostream& out, const XmlNodeRecord* node,
                              std::vector<char>& buffer, int32_t tailLength) {
  MoveOverTail(out, tailLength);
  return PrintXmlChildren(out, node, buffer);
}

bool WriteXmlTextOverTail(std::ostream& out, const char* text, int32_t tailLength) {
  MoveOverTail(out, tailLength);
  out.write("\t\t", 2);
  // The text goes out as it stands, without escaping and without the print buffer, so it has to be
  // finished markup.
  if (text) out.write(text, static_cast<std::streamsize>(std::strlen(text)));
  out.put('\n');
  return true;
}
