#pragma once

// Prints node trees of a pooled XML document in the fixed indented form of
// every XML part: each node on its own line, indented with one tab per level
// below the node printing started at, followed by a line feed; an element
// without value and children as an empty-element tag; an element whose only
// content is its value or a single text node on one line; attributes in list
// order in double quotes (single quotes when the value holds a double
// quote); a processing instruction as "<?name value?>"; the document node
// prints its children and one more line feed. Texts follow the XML
// character rule of xml_text.h, so every printed part is well-formed.
//
// The text is built in a buffer that the caller lends and keeps (given at
// least 20480 bytes of capacity, emptied after every call) and reaches the
// stream in one write. The operations answer true; a failed move or write
// shows only in the stream's state.

#include <cstdint>
#include <ostream>
#include <vector>

#include "writers/ooxml/xml_document.h"

// Minimum capacity the print buffer is given before printing.
inline constexpr size_t kXmlPrintBufferCapacity = 20480;

// Appends the printed form of `node` (null: nothing) to `buffer`.
void AppendXmlNode(std::vector<char>& buffer, const XmlNodeRecord* node);
// The same with `node` printed `depth` levels below the node printing
// started at, as it appears inside a whole document's print. With `out`,
// the buffer is written out to it whenever it holds a block's worth (what
// is left stays in the buffer).
void AppendXmlNodeAt(std::vector<char>& buffer, const XmlNodeRecord* node, int depth, std::ostream* out = nullptr);
// Writes the buffer out to `out` and empties it, once it holds a block's
// worth (with `all`, whatever it holds).
void FlushXmlBuffer(std::ostream& out, std::vector<char>& buffer, bool all = false);
// The start tag line and the end tag line that an element with children
// gets at `depth`, so that a part can print its root's children in pieces
// between them.
void AppendXmlStartTag(std::vector<char>& buffer, const XmlNodeRecord* element, int depth);
void AppendXmlEndTag(std::vector<char>& buffer, const XmlNodeRecord* element, int depth);

// Prints `node` (the document node: the whole document) into the stream.
bool PrintXmlNode(std::ostream& out, const XmlNodeRecord* node, std::vector<char>& buffer);
// Prints each child of `node` in turn, each without indentation.
bool PrintXmlChildren(std::ostream& out, const XmlNodeRecord* node, std::vector<char>& buffer);
// With tailLength > 0, first moves the write position tailLength bytes
// before the end of the stream; then as PrintXmlNode / PrintXmlChildren.
bool PrintXmlNodeOverTail(std::ostream& out, const XmlNodeRecord* node, std::vector<char>& buffer,
                          int32_t tailLength);
bool PrintXmlChildrenOverTail(std::ostream& out, const XmlNodeRecord* node,
                              std::vector<char>& buffer, int32_t tailLength);
// The same move, then two tabs, `text` (up to its first NUL) and a line feed.
bool WriteXmlTextOverTail(std::ostream& out, const char* text, int32_t tailLength);
