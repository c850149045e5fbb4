#pragma once
// The game's own small XML reader. It turns a text into a tree of nested tables and never
// fails: what it does not understand is skipped or taken as text, and a closing tag closes
// the innermost open element whatever name it carries (stored team lists rely on that).
//
// A node maps text keys to values: "_text" (the character data directly inside it), "_name"
// (the element name; not on the root), "@attr" for each attribute (a text, or true for a bare
// name in a self-closing tag) and, per child element name, the list of those children.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace crease {

class XMLNode;

// The children of one name, in document order.
class XMLNodeList {
 public:
  int Push(XMLNode node);  // appends; returns the new count
  XMLNode Pop();           // removes and returns the last one (an empty node when empty)
  size_t size() const;
  bool empty() const;
  XMLNode& operator[](size_t i);
  const XMLNode& operator[](size_t i) const;
  std::vector<XMLNode>::const_iterator begin() const;
  std::vector<XMLNode>::const_iterator end() const;

 private:
  friend class XMLNode;
  std::vector<XMLNode> nodes_;
};

class XMLNode {
 public:
  using Value = std::variant<std::string, bool, XMLNodeList>;
  // What a path lookup reaches: nothing, a node, a list, a text or true.
  using Object =
      std::variant<std::monostate, const XMLNode*, const XMLNodeList*, const std::string*, bool>;

  XMLNode() = default;
  XMLNode(XMLNode&&) noexcept = default;
  XMLNode& operator=(XMLNode&&) noexcept = default;
  XMLNode(const XMLNode&) = default;
  XMLNode& operator=(const XMLNode&) = default;
  // Deep trees are taken apart without recursion, so no document can exhaust the stack.
  ~XMLNode();

  // Path lookup: the path is split at '>'; parts at even positions are keys of the current
  // node, parts at odd positions decimal indices into the list reached by the key before.
  // A missing key, a bad index or a step into a text gives nothing.
  Object GetObject(std::string_view path) const;
  const XMLNode* GetNode(std::string_view path) const;
  const XMLNodeList* GetNodeList(std::string_view path) const;
  const std::string* GetValue(std::string_view path) const;

  bool Has(const std::string& key) const { return values_.count(key) > 0; }
  const std::map<std::string, Value>& values() const { return values_; }
  std::map<std::string, Value>& values() { return values_; }

 private:
  std::map<std::string, Value> values_{{"_text", std::string()}};
};

class XMLParser {
 public:
  // The characters the parser recognises; only the blank separates tokens inside a tag.
  static constexpr char LT = '<';
  static constexpr char GT = '>';
  static constexpr char SPACE = ' ';
  static constexpr char QUOTE = '"';
  static constexpr char QUOTE2 = '\'';
  static constexpr char SLASH = '/';
  static constexpr char QMARK = '?';
  static constexpr char EQUALS = '=';
  static constexpr char EXCLAMATION = '!';
  static constexpr char DASH = '-';
  static constexpr char SQR = ']';

  // Reads the whole text in one pass; returns the root node. Never fails.
  static XMLNode Parse(std::string_view content);
};

inline size_t XMLNodeList::size() const { return nodes_.size(); }
inline bool XMLNodeList::empty() const { return nodes_.empty(); }
inline XMLNode& XMLNodeList::operator[](size_t i) { return nodes_[i]; }
inline const XMLNode& XMLNodeList::operator[](size_t i) const { return nodes_[i]; }
inline std::vector<XMLNode>::const_iterator XMLNodeList::begin() const { return nodes_.begin(); }
inline std::vector<XMLNode>::const_iterator XMLNodeList::end() const { return nodes_.end(); }

}  // namespace crease
