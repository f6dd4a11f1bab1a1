// The quick pass over a template file finds the names its document defines, at the same
// lines, or gives up and leaves the file to the reader: never a different answer.
#include "platform/data/template_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/source_file.h"
#include "platform/resources.h"

namespace sl {
namespace {

// Flattens a list to text such as "A@2 B@4 D@6 ", so that one comparison covers names, lines and
// order and a failure prints readably. Each entry ends in a space, which the expected strings must
// carry too; an empty list gives "".
std::string Shown(const std::vector<DefinedTemplate>& names) {
  std::string out;
  for (const DefinedTemplate& d : names) out += d.name + "@" + std::to_string(d.line) + " ";
  return out;
}

// The names the document gives; nullopt when the reader refuses the text.
std::optional<std::vector<DefinedTemplate>> FromDocument(const std::string& text) {
  std::vector<std::string> errors;
  // The messages collected in errors are dropped: callers here need to know only whether the
  // reader accepted the text.
  auto src = ParseSource(text, "t.xml", errors);
  if (!src) return std::nullopt;
  return DocumentTemplateNames(*src);
}

TEST(TemplateNames, TheGamesOwnFilesAreReadByTheQuickPassAsByTheDocument) {
  int files = 0;
  for (const char* folder : {"fighters", "skills", "stages", "effects", "ui"})
    for (const std::string& path : ListXmlFiles(Resources::Root() + "/" + folder)) {
      SCOPED_TRACE(path);
      std::string text, error;
      ASSERT_TRUE(ReadTextFile(path, text, error)) << error;
      const auto quick = ScanTemplateNames(text);
      const auto document = FromDocument(text);
      // Both optionals are dereferenced below, so these two checks must be fatal.
      ASSERT_TRUE(document);
      ASSERT_TRUE(quick) << "the quick pass gave up on a file of the game";
      EXPECT_EQ(Shown(*quick), Shown(*document));
      EXPECT_FALSE(quick->empty());
      ++files;
    }
  // Guards against a wrong root or empty folders, where the loop would run no checks and the test
  // would pass having compared nothing.
  EXPECT_GT(files, 16);
}

TEST(TemplateNames, EitherTheDocumentsAnswerOrNone) {
  const struct {
    const char* what;
    const char* text;
    const char* names;  // what the quick pass must find; nullptr: it must give up
  } cases[] = {
      {"one template", "<template name=\"A\"/>", "A@1 "},
      {"declaration and comments first",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a <b> -- c -->\n<template name=\"A\">\n"
       "  <component class=\"X\" v='1 2'/>\n</template>\n",
       "A@3 "},
      {"a list, with a commented one, another element and quotes of both kinds",
       "<templates>\n <template name=\"A\"/>\n <!-- <template name=\"X\"/> -->\n"
       " <template tag='x' name='B'></template>\n <object name=\"C\"/>\n"
       " <template name=\"D\" name=\"E\"/>\n</templates>\n",
       "A@2 B@4 D@6 "},
      {"a template inside a template is not defined by the file",
       "<template name=\"A\">\n<object><template name=\"B\"/></object></template>", "A@1 "},
      {"another root defines nothing", "<scene><template name=\"A\"/></scene>", ""},
      {"a second root is not looked at", "<template name=\"A\"/>\n<template name=\"B\"/>", "A@1 "},
      {"unnamed or empty names define nothing",
       "<templates><template tag=\"x\"/><template name=\"\"/></templates>", ""},
      {"brackets inside values and white space around '='",
       "<template tag=\"a>b<c\"\n  name = \"A\" >\n</template >", "A@1 "},
      {"a processing instruction and text between elements",
       "<templates>text<?pi x ?>\n<template name=\"A\">more &amp; text</template></templates>",
       "A@2 "},
      // Faults: the reader names them.
      {"not closed", "<template name=\"A\">\n", nullptr},
      {"the wrong end tag", "<template name=\"A\"></templat>", nullptr},
      {"an end tag too many", "<template name=\"A\"/></template>", nullptr},
      {"an unquoted value", "<template name=A/>", nullptr},
      {"attributes run together", "<template name=\"A\"tag=\"x\"/>", nullptr},
      {"a stray bracket at the end", "<template name=\"A\"/><", nullptr},
      {"a comment never closed", "<!-- open\n<template name=\"A\"/>", nullptr},
      {"an instruction never closed", "<?xml version=\"1.0\"\n<template name=\"A\"/>", nullptr},
      {"no element at all", "<!-- nothing -->", nullptr},
      {"nothing", "", nullptr},
      // Read otherwise by the reader, so left to it.
      {"latin1", "<?xml version=\"1.0\" encoding=\"latin1\"?><template name=\"A\"/>", nullptr},
      {"a byte order mark", "\xEF\xBB\xBF<template name=\"A\"/>", nullptr},
      {"an entity in the name", "<template name=\"A&amp;B\"/>", nullptr},
      {"a line break in the name", "<template name=\"A\nB\"/>", nullptr},
      {"CDATA", "<template name=\"A\"><![CDATA[<x>]]></template>", nullptr},
      {"a DOCTYPE", "<!DOCTYPE template>\n<template name=\"A\"/>", nullptr},
      {"a name outside ASCII", "<template name=\"A\"><b\xC3\xA9/></template>", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto quick = ScanTemplateNames(c.text);
    const auto document = FromDocument(c.text);
    // The document's answer is not checked for these cases, because giving up is right both for
    // text the reader refuses and for text it may read differently.
    if (!c.names) {
      // The streamed part is evaluated only when the expectation fails, that is when quick holds a
      // value, so the dereference never meets an empty optional.
      EXPECT_FALSE(quick) << Shown(*quick);
      continue;
    }
    ASSERT_TRUE(document) << "the case is meant to be well-formed";
    ASSERT_TRUE(quick);
    // Both results are held against the literal and not just against each other, so the two passes
    // cannot agree on the same wrong answer.
    EXPECT_EQ(Shown(*quick), c.names);
    EXPECT_EQ(Shown(*document), c.names);
  }
  // The text with a NUL inside, which ends the reader's text early.
  EXPECT_FALSE(ScanTemplateNames(std::string("<template name=\"A\"/>\0<x", 24)));
}

}  // namespace
}  // namespace sl
