/*
 * Checks that form fields survive encoding and decoding, and that decoding refuses malformed or
 * oversized bodies with an error instead of returning part of them as good.
 */
#include "engine/net/url_form.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlForm, WhatIsEncodedDecodesToTheSameFields) {
  // The values hold the characters the format itself uses, such as &, = and %, which must be
  // escaped or they would split a field.
  FormFields fields = {{"action", "GetUID"},
                       {"username", "Ravi K & Co = 100%"},
                       {"AchDetails", "1-0-0|2-10-5"},
                       {"empty", ""},
                       {"utf8", "Zoë\xE2\x9C\x93"},
                       {"quote", "'; DROP TABLE accounts; --"}};
  std::string body = EncodeForm(fields);
  EXPECT_EQ(body.find(' '), std::string::npos);
  ParsedForm form = DecodeForm(body);
  ASSERT_TRUE(form.ok()) << form.error;
  EXPECT_EQ(form.fields, fields);
}

TEST(UrlForm, PlusIsASpace) {
  ParsedForm form = DecodeForm("a=two+words&b=%41");
  ASSERT_TRUE(form.ok());
  EXPECT_EQ(*form.Find("a"), "two words");
  EXPECT_EQ(*form.Find("b"), "A");
  // A missing name gives a null pointer, so callers have to check before dereferencing.
  EXPECT_EQ(form.Find("c"), nullptr);
}

TEST(UrlForm, RefusesMalformedAndOversizedForms) {
  FormLimits limits;
  limits.max_fields = 3;
  limits.max_value = 8;
  const char* cases[] = {
      "a=%4",          // escape cut short
      "a=%zz",         // not hex
      "a",             // no "="
      "=1",            // empty name
      "a=1&a=2",       // given twice
      "a=123456789",   // value over its limit
      "a=1&b=2&c=3&d=4",  // too many fields
      "a=%31%32%33%34%35%36%37%38%39",  // over the limit once decoded
  };
  for (const char* body : cases) EXPECT_FALSE(DecodeForm(body, limits).ok()) << body;
  // A value of exactly 8 characters is within the limit, the empty piece between the two & is
  // skipped, and b may have an empty value.
  EXPECT_TRUE(DecodeForm("a=12345678&&b=", limits).ok());
}

}  // namespace
}  // namespace engine
