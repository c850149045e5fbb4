/*
 * Pins down how the parser turns text into a tree of nodes and how paths read it back. In a path
 * such as "a>0>@x" an element name selects a list, a number picks one node from it and "@" marks
 * an attribute, while "_text" and "_name" are the node's own entries. The parser is lenient:
 * closing tags are not matched by name, and broken input leaves whatever was built up to that
 * point.
 */
#include "game/core/xml_parser.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

// Returns a marker for a lookup that finds no text, so an absent entry cannot be mistaken for an
// empty one.
std::string Text(const XMLNode& root, std::string_view path) {
  const std::string* value = root.GetValue(path);
  return value ? *value : "<missing>";
}

// Keys of a node, for checking that nothing else was stored.
std::vector<std::string> Keys(const XMLNode& node) {
  std::vector<std::string> keys;
  for (const auto& entry : node.values()) keys.push_back(entry.first);
  return keys;
}

TEST(XMLParser, ElementWithAttributesTextAndEmptyChild) {
  // The text on both sides of the child is joined into one "_text". The root has a "_text" but no
  // "_name", and the empty child still gets an empty "_text".
  XMLNode root = XMLParser::Parse("<a x=\"1\" y='2'>hi<b />there</a>");
  EXPECT_EQ(Keys(root), (std::vector<std::string>{"_text", "a"}));
  ASSERT_EQ(root.GetNodeList("a")->size(), 1u);
  EXPECT_EQ(Text(root, "a>0>@x"), "1");
  EXPECT_EQ(Text(root, "a>0>@y"), "2");
  EXPECT_EQ(Text(root, "a>0>_text"), "hithere");
  EXPECT_EQ(Text(root, "a>0>_name"), "a");
  ASSERT_EQ(root.GetNodeList("a>0>b")->size(), 1u);
  EXPECT_EQ(Keys(*root.GetNode("a>0>b>0")), (std::vector<std::string>{"_name", "_text"}));
  EXPECT_EQ(Text(root, "a>0>b>0>_text"), "");
}

TEST(XMLParser, BareAttributeIsTrueOnlyInSelfClosingTag) {
  // The same bare attribute becomes a boolean in a self-closing tag and an empty text in an
  // ordinary opening tag, so callers must ask for the right type.
  XMLNode root = XMLParser::Parse("<r><p flag/><q flag></q><s k=\"v\" flag /></r>");
  XMLNode::Object p = root.GetObject("r>0>p>0>@flag");
  ASSERT_TRUE(std::holds_alternative<bool>(p));
  EXPECT_TRUE(std::get<bool>(p));
  EXPECT_EQ(root.GetValue("r>0>p>0>@flag"), nullptr);  // a boolean is not a text
  EXPECT_EQ(Text(root, "r>0>q>0>@flag"), "");
  EXPECT_EQ(Text(root, "r>0>s>0>@k"), "v");
  EXPECT_TRUE(std::holds_alternative<bool>(root.GetObject("r>0>s>0>@flag")));
}

TEST(XMLParser, ClosingTagsAreNotMatchedByName) {
  // A closing tag closes whichever element is innermost: </c> ends b and </a> ends a. With no
  // space before its slash, the last tag keeps the slash in its name, hence "d/".
  XMLNode root = XMLParser::Parse("<a><b></c></a><d/>tail");
  ASSERT_NE(root.GetNode("a>0>b>0"), nullptr);
  // Both closed: the next element lands on the root, not inside a or b.
  EXPECT_NE(root.GetNodeList("d/"), nullptr);
  EXPECT_EQ(root.GetNodeList("a>0>d/"), nullptr);
  // The stored team-list order of closing tags reads back as three nested elements.
  XMLNode copy = XMLParser::Parse("<cricket><schedule><League><team name=\"X\"></team></cricket></schedule></League>");
  EXPECT_EQ(Text(copy, "cricket>0>schedule>0>League>0>team>0>@name"), "X");
}

TEST(XMLParser, DeclarationsCommentsAndCdata) {
  // Some rows are less obvious. The DOCTYPE is skipped up to the next "-->", taking the first a
  // with it; either kind of quote ends a value, so "it's" gives "it"; entities stay as written.
  const struct {
    const char* text;
    const char* path;
    const char* expected;
  } cases[] = {
      {"<?xml version=\"1.0\"?><!-- note <a> --><a>x</a>", "a>0>_text", "x"},
      {"<a>1<!-- <b>2</b> -->3</a>", "a>0>_text", "13"},
      {"<a><![CDATA[if a<b && c>d]]></a>", "a>0>_text", "if a<b && c>d"},
      {"<a>p<![CDATA[<!-- kept -->]]>q</a>", "a>0>_text", "p<!-- kept -->q"},
      {"<!DOCTYPE a><a>skipped</a>--><a>seen</a>", "a>0>_text", "seen"},
      {"<a v=\"x>y\"/>", "a>0>@v", "x>y"},
      {"<a v=\"it's\"/>", "a>0>@v", "it"},
      {"<a>\n\tline</a>", "a>0>_text", "\n\tline"},
      {"<a>&amp;</a>", "a>0>_text", "&amp;"},
  };
  for (const auto& c : cases) {
    XMLNode root = XMLParser::Parse(c.text);
    EXPECT_EQ(Text(root, c.path), c.expected) << c.text;
  }
  XMLNode declared = XMLParser::Parse("<?xml version=\"1.0\"?><!-- c --><a/>");
  EXPECT_EQ(Keys(declared), (std::vector<std::string>{"_text", "a/"}));
}

TEST(XMLParser, EmptyAndBrokenInputsLeaveWhatWasBuilt) {
  XMLNode empty = XMLParser::Parse("");
  EXPECT_EQ(Keys(empty), std::vector<std::string>{"_text"});
  EXPECT_EQ(Text(empty, "_text"), "");

  // Nodes join the tree when their tag opens, so the attribute is there even though nothing was
  // closed.
  XMLNode unclosed = XMLParser::Parse("<a><b x=\"1\">text");
  EXPECT_EQ(Text(unclosed, "a>0>b>0>@x"), "1");
  EXPECT_EQ(Text(unclosed, "a>0>b>0>_text"), "");  // text is stored only at a tag

  // Closing tags at the root have nothing to close and are passed over.
  XMLNode extraClose = XMLParser::Parse("</x></y><a>k</a>");
  EXPECT_EQ(Text(extraClose, "a>0>_text"), "k");

  // Names that collide with the node's own keys are read and dropped.
  XMLNode collide = XMLParser::Parse("<a x=\"1\"><_text>no</_text><@x />ok</a>");
  EXPECT_EQ(Text(collide, "a>0>_text"), "ok");
  EXPECT_EQ(Text(collide, "a>0>@x"), "1");
}

TEST(XMLParser, PathLookupsThatMissGiveNothing) {
  XMLNode root = XMLParser::Parse("<t><m>1</m><m>2</m></t>");
  EXPECT_EQ(Text(root, "t>0>m>1>_text"), "2");
  // The misses are an index past the end, a word and a negative number used as an index, an
  // unknown name, a step beyond a text, an empty path and a trailing separator.
  for (const char* path : {"t>0>m>2", "t>x>m", "t>-1", "t>0>n", "t>0>m>0>_text>0", "", "t>0>m>"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(root.GetObject(path))) << path;
  EXPECT_EQ(root.GetNode("t"), nullptr);      // a list, not a node
  EXPECT_NE(root.GetNodeList("t"), nullptr);
}

TEST(XMLParser, DeepNestingNeitherRecursesNorCrashes) {
  std::string deep;
  // Deep enough to exhaust the stack if nodes were handled recursively. Destroying the tree at the
  // end of the test is covered as well.
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  XMLNode root = XMLParser::Parse(deep);
  EXPECT_NE(root.GetNode("a>0>a>0>a>0"), nullptr);
}

// Push returns the new size, and Pop removes the node added last.
TEST(XMLNodeList, PushAndPop) {
  XMLNodeList list;
  EXPECT_EQ(list.Push(XMLNode()), 1);
  XMLNode second;
  second.values()["_name"] = std::string("two");
  EXPECT_EQ(list.Push(std::move(second)), 2);
  XMLNode popped = list.Pop();
  EXPECT_EQ(*popped.GetValue("_name"), "two");
  EXPECT_EQ(list.size(), 1u);
  list.Pop();
  EXPECT_TRUE(list.Pop().Has("_text"));  // popping an empty list gives an empty node
}

}  // namespace
}  // namespace crease
