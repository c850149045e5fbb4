/*
 * Builds a node tree from a text in one pass over its characters and looks up paths in that tree.
 * ParseRun holds the state of the pass: flags say what the current character belongs to, current_
 * is the element being filled and parents_ is the way back to the root. Text gathers in
 * pending_text_ until a tag opens or closes; an element enters the tree when its name ends, so the
 * attributes that follow go straight to it. Lookups return pointers into the tree, which hold only
 * while the tree is neither changed nor destroyed.
 */
#include "game/core/xml_parser.h"

#include <charconv>
#include <deque>

namespace crease {

// Growing the vector may move the nodes in it, so references to earlier siblings must not be kept
// across a call.
int XMLNodeList::Push(XMLNode node) {
  nodes_.push_back(std::move(node));
  return static_cast<int>(nodes_.size());
}

XMLNode XMLNodeList::Pop() {
  if (nodes_.empty()) return XMLNode();
  XMLNode last = std::move(nodes_.back());
  nodes_.pop_back();
  return last;
}

// Moves children into a heap list before they are destroyed. Each node that goes out of scope in
// the loop has had its lists emptied by drain, so the destructor it triggers finds no children and
// the call depth stays constant however deep the tree is.
XMLNode::~XMLNode() {
  std::vector<XMLNode> pending;
  auto drain = [&pending](XMLNode& node) {
    for (auto& entry : node.values_) {
      if (auto* list = std::get_if<XMLNodeList>(&entry.second)) {
        for (auto& child : list->nodes_) pending.push_back(std::move(child));
        list->nodes_.clear();
      }
    }
  };
  drain(*this);
  while (!pending.empty()) {
    XMLNode node = std::move(pending.back());
    pending.pop_back();
    drain(node);
  }
}

// Walks one piece per turn, alternating key and index: "team>1>@name" finds the list team, takes
// its second node and ends at the text of that node's name attribute. An empty path is looked up
// as the key "", so it does not return the node itself.
XMLNode::Object XMLNode::GetObject(std::string_view path) const {
  Object at = this;
  size_t start = 0;
  for (int part = 0;; ++part) {
    size_t stop = path.find('>', start);
    std::string_view piece = path.substr(start, stop == std::string_view::npos ? path.npos : stop - start);
    if (part % 2 == 0) {
      const XMLNode* const* node = std::get_if<const XMLNode*>(&at);
      if (!node) return {};
      auto found = (*node)->values_.find(std::string(piece));
      if (found == (*node)->values_.end()) return {};
      const Value& value = found->second;
      if (auto* text = std::get_if<std::string>(&value)) at = text;
      else if (auto* list = std::get_if<XMLNodeList>(&value)) at = list;
      else at = std::get<bool>(value);
    } else {
      const XMLNodeList* const* list = std::get_if<const XMLNodeList*>(&at);
      if (!list) return {};
      size_t index = 0;
      auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
      // The whole piece must be a number within the list, so "1x", "-1" and an index equal to the
      // size give nothing.
      if (error != std::errc() || end != piece.data() + piece.size() || piece.empty() ||
          index >= (*list)->size())
        return {};
      at = &(**list)[index];
    }
    if (stop == std::string_view::npos) return at;
    start = stop + 1;
  }
}

// Gives a node only for a path that ends in an index, such as "team>0"; one that ends in a key
// reaches a list, a text or a flag.
const XMLNode* XMLNode::GetNode(std::string_view path) const {
  Object found = GetObject(path);
  auto* node = std::get_if<const XMLNode*>(&found);
  return node ? *node : nullptr;
}

const XMLNodeList* XMLNode::GetNodeList(std::string_view path) const {
  Object found = GetObject(path);
  auto* list = std::get_if<const XMLNodeList*>(&found);
  return list ? *list : nullptr;
}

// A bare attribute holds true rather than a text, and so gives null here.
const std::string* XMLNode::GetValue(std::string_view path) const {
  Object found = GetObject(path);
  auto* text = std::get_if<const std::string*>(&found);
  return text ? *text : nullptr;
}

namespace {

// The walk over one text. Open elements are reached through pointers: a node's address is
// stable while it is open, because only the lists of the current node grow.
class ParseRun {
 public:
  explicit ParseRun(std::string_view content) : text_(content) {}

  XMLNode Run();

 private:
  // The parser gives '~' no meaning, so looking past the end needs no bounds check and never
  // completes a token.
  char At(size_t i) const { return i < text_.size() ? text_[i] : '~'; }
  void FlushText();
  void OpenElement();
  void CloseElement();
  void StoreAttribute(XMLNode::Value value);
  void EndAttribute();

  std::string_view text_;
  XMLNode root_;
  XMLNode* current_ = &root_;
  std::vector<XMLNode*> parents_;
  // Elements whose name is taken by a text value of the parent ("_text", "@x") are kept
  // here, outside the tree, so their content is read and dropped without harm.
  std::deque<XMLNode> detached_;
  std::string pending_text_, name_, attr_name_, attr_value_;
  // in_element_ lasts from '<' to the closing '>', and the reading flags refine it; quoted_ is set
  // only while reading_attr_value_ is.
  bool in_element_ = false, reading_name_ = false, reading_attr_name_ = false,
       reading_attr_value_ = false, quoted_ = false, in_comment_ = false, in_cdata_ = false,
       in_declaration_ = false;
};

void ParseRun::FlushText() {
  if (pending_text_.empty()) return;
  // Appends, because text can come in several stretches: "a", a child element, then "c" leaves
  // "ac" as the parent's text.
  auto& slot = current_->values()["_text"];
  if (auto* text = std::get_if<std::string>(&slot)) *text += pending_text_;
  else slot = pending_text_;
  pending_text_.clear();
}

void ParseRun::OpenElement() {
  // The pending text belongs to the parent, so it must be stored before current_ moves to the
  // child.
  FlushText();
  XMLNode node;
  node.values()["_name"] = name_;
  auto& values = current_->values();
  // Siblings of one name share a list: a second team element joins the list that the first one
  // made.
  auto found = values.find(name_);
  if (found == values.end()) found = values.emplace(name_, XMLNodeList()).first;
  XMLNode* child;
  if (auto* list = std::get_if<XMLNodeList>(&found->second)) {
    list->Push(std::move(node));
    child = &(*list)[list->size() - 1];
  } else {
    // A deque leaves its elements in place when it grows at the end, so current_ and parents_ may
    // point into it.
    detached_.push_back(std::move(node));
    child = &detached_.back();
  }
  parents_.push_back(current_);
  current_ = child;
  name_.clear();
}

void ParseRun::CloseElement() {
  FlushText();
  // A closing tag with nothing open leaves the tree as it is.
  if (!parents_.empty()) {
    current_ = parents_.back();
    parents_.pop_back();
  }
  name_.clear();
}

void ParseRun::StoreAttribute(XMLNode::Value value) {
  // A repeated attribute replaces the earlier value.
  current_->values()["@" + attr_name_] = std::move(value);
}

void ParseRun::EndAttribute() {
  attr_name_.clear();
  attr_value_.clear();
  reading_attr_name_ = reading_attr_value_ = quoted_ = false;
}

XMLNode ParseRun::Run() {
  using P = XMLParser;
  for (size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    const char next = At(i + 1), next2 = At(i + 2);
    const char prev = i > 0 ? text_[i - 1] : '~';

    // Declarations, comments and CDATA run to their own ends first: nothing inside them
    // starts another construct.
    if (in_declaration_) {
      if (c == P::QMARK && next == P::GT) {
        in_declaration_ = false;
        ++i;
      }
      continue;
    }
    if (in_comment_) {
      // prev supplies the first dash, so the test succeeds on the second one and the extra step
      // skips the '>'.
      if (c == P::DASH && prev == P::DASH && next == P::GT) {
        in_comment_ = false;
        ++i;
      }
      continue;
    }
    if (in_cdata_) {
      // With "]]]>" the first bracket fails this test and stays in the text; the section ends at
      // the second.
      if (c == P::SQR && next == P::SQR && next2 == P::GT) {
        in_cdata_ = false;
        i += 2;
      } else {
        pending_text_ += c;
      }
      continue;
    }
    // Inside a quoted value '<' is an ordinary character, so neither this test nor the next
    // applies there.
    if (!quoted_ && c == P::LT && next == P::QMARK) {
      in_declaration_ = true;
      continue;
    }
    if (!quoted_ && c == P::LT && next == P::EXCLAMATION) {
      if (text_.substr(i, 9) == "<![CDATA[") {
        in_cdata_ = true;
        i += 8;  // the last '[' of the opener
      } else {
        in_comment_ = true;
      }
      continue;
    }

    if (!in_element_) {
      if (c == P::LT) {
        in_element_ = true;
        reading_name_ = true;
      } else {
        // Blanks and line breaks between tags are kept as text too, and entities are not decoded;
        // a reader that expects a number has to trim it.
        pending_text_ += c;
      }
      continue;
    }

    if (reading_name_) {
      if (c == P::SPACE || c == P::GT) {
        reading_name_ = false;
        // After a blank the tag goes on with attributes or "/>"; after '>' it is over.
        in_element_ = c == P::SPACE;
        if (name_.empty()) {
          name_.assign(1, c);  // becomes the start of the next name
        } else if (name_[0] == P::SLASH) {
          CloseElement();
        } else {
          OpenElement();
        }
      } else {
        name_ += c;
      }
      continue;
    }

    if (!quoted_) {
      // Tag ends are tested before the attribute states, because a tag may end in the middle of an
      // attribute. A name without a value becomes true here, but an empty text when the tag ends
      // with a plain '>'.
      if (c == P::SLASH && next == P::GT) {
        if (!attr_name_.empty()) {
          if (attr_value_.empty()) StoreAttribute(true);
          else StoreAttribute(attr_value_);
        }
        EndAttribute();
        if (!parents_.empty()) {
          current_ = parents_.back();
          parents_.pop_back();
        }
        ++i;
        in_element_ = false;
        continue;
      }
      if (c == P::GT) {
        if (!attr_name_.empty()) StoreAttribute(attr_value_);
        EndAttribute();
        in_element_ = false;
        continue;
      }
    }

    if (reading_attr_name_) {
      // A blank before the '=' does no harm: it ends the name, and the '=' is then skipped as a
      // character outside quotes.
      if (c == P::SPACE || c == P::EQUALS) {
        reading_attr_name_ = false;
        reading_attr_value_ = true;
      } else {
        attr_name_ += c;
      }
      continue;
    }

    if (reading_attr_value_) {
      // Either quote character ends the value, whichever one opened it, which is why Quoted in
      // team_xml.cpp writes neither inside a value.
      if (c == P::QUOTE || c == P::QUOTE2) {
        if (!quoted_) {
          quoted_ = true;
        } else {
          StoreAttribute(attr_value_);
          EndAttribute();
        }
      } else if (quoted_) {
        attr_value_ += c;
      } else if (c == P::SPACE) {
        StoreAttribute(attr_value_);
        EndAttribute();
      }
      continue;
    }

    if (c == P::SPACE) continue;
    reading_attr_name_ = true;
    attr_name_.assign(1, c);
    attr_value_.clear();
  }
  // Elements still open here are already in the tree, so a text that breaks off keeps them. root_
  // is a member, so without the explicit move the whole tree would be copied.
  return std::move(root_);
}

}  // namespace

// The view is used only during the call; the tree holds its own strings.
XMLNode XMLParser::Parse(std::string_view content) {
  ParseRun run(content);
  return run.Run();
}

}  // namespace crease
