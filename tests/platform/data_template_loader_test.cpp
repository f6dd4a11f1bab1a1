// Templates from data: typed fields, lists, references inside the template and to other
// templates, copies with their references remapped, and every kind of bad file refused.
#include <gtest/gtest.h>

#include "data_test_components.h"
#include "platform/data/template_loader.h"
#include "platform/data/value_parse.h"

namespace sl::test {
namespace {

// A fighter-like tree: the root holds the probe, "Body" a box, "Body/Hand" a second probe.
// It refers to "Bolt", which is given in a later file of the same batch.
const char* kHero = R"(<templates>
  <template name="Hero" tag="Player" layer="Player" position="1 2 0">
    <component class="DataProbe" count="3" speed="2.5" flag="true" label="lead" mood="2">
      <field name="offset" value="0.5 1"/>
      <field name="ints" value="1 2 3"/>
      <field name="floats"><item value="0.25"/><item>4</item></field>
      <field name="names"><item value="Attack 1"/><item value="Jump"/></field>
      <field name="anchor" ref="Body/Hand"/>
      <field name="peer" ref="Body/Hand:DataProbe"/>
      <field name="box" ref="Body:DataBox"/>
      <field name="spawn" template="Bolt"/>
      <field name="pieces"><item ref="Body"/><item ref="/"/><item template="Bolt"/></field>
    </component>
    <object name="Body" rotation="0 180 0" scale="2 2 0">
      <component class="DataBox" width="0.75"/>
      <object name="Hand" active="false">
        <component class="DataProbe" enabled="false">
          <field name="anchor" ref=".."/>
          <field name="peer" ref="/:DataProbe"/>
        </component>
      </object>
    </object>
  </template>
</templates>
)";
// Here the template element is itself the root, with no templates element around it, so the two
// texts cover both root forms. The part elements are not fields: DataFigure's own payload reader
// takes them and fills parts with "head" and "tail".
const char* kBolt = R"(<template name="Bolt" tag="Skill">
  <component class="DataFigure" scale="0.5"><part name="head"/><part name="tail"/></component>
</template>
)";

// GoogleTest builds a new fixture for each test, so engine and errors start fresh there. Within
// one test both carry over from load to load: templates stay in the engine, and errors must be
// cleared before errors[0] can be read as the next load's message.
class TemplateLoaderTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> errors;

  bool Load(const std::string& text, const std::string& file = "bad.xml") {
    return LoadTemplatesFromText(engine, text, file, errors);
  }
  std::string Errors() const {
    std::string all;
    for (auto& e : errors) all += e + "\n";
    return all;
  }
};

TEST_F(TemplateLoaderTest, LoadsFieldsListsAndReferencesAcrossFiles) {
  TemplateBatch batch(engine);
  // Hero goes in before the Bolt it refers to, so template names have to be resolved once all
  // files of the batch are known, not file by file.
  batch.AddText(kHero, "hero.xml");
  batch.AddText(kBolt, "bolt.xml");
  ASSERT_TRUE(batch.Load(errors)) << Errors();

  const GameObject* hero = engine.FindTemplate("Hero");
  const GameObject* bolt = engine.FindTemplate("Bolt");
  ASSERT_TRUE(hero && bolt);
  EXPECT_TRUE(hero->IsTemplate());
  EXPECT_EQ(hero->tag, "Player");
  EXPECT_EQ(hero->transform.localPosition(), Vec3(1, 2, 0));
  const GameObject* body = hero->FindChild("Body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->transform.localEulerAngles(), Vec3(0, 180, 0));
  EXPECT_EQ(body->transform.localScale(), Vec3(2, 2, 0));
  EXPECT_FALSE(hero->FindChild("Body/Hand")->activeSelf());

  auto* p = hero->GetComponent<DataProbe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "lead");
  // The file gives the number 2, not a name: an enum field is read as its underlying value, and
  // Angry is 2.
  EXPECT_EQ(p->mood, DataMood::Angry);
  EXPECT_EQ(p->offset, Vec3(0.5f, 1, 0));
  EXPECT_EQ(p->ints, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->floats, (std::vector<float>{0.25f, 4}));
  EXPECT_EQ(p->names, (std::vector<std::string>{"Attack 1", "Jump"}));
  EXPECT_EQ(p->awakeCalls, 0) << "templates are never live";
  EXPECT_FLOAT_EQ(bolt->GetComponent<DataFigure>()->scale, 0.5f);
  EXPECT_EQ(bolt->GetComponent<DataFigure>()->parts, (std::vector<std::string>{"head", "tail"}));

  // The references below are compared with objects of the copy. Paths start at the object that
  // holds the component, so "Body/Hand" from the root and ".." from Hand must now lead to the
  // copy's own Hand and Body, while p and hero still belong to the template.
  GameObject* copy = engine.Instantiate(*hero, {5, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(copy);
  GameObject* cBody = copy->FindChild("Body");
  GameObject* cHand = copy->FindChild("Body/Hand");
  auto* cp = copy->GetComponent<DataProbe>();
  auto* handProbe = cHand->GetComponent<DataProbe>();
  EXPECT_EQ(cp->anchor.get(), cHand);
  EXPECT_EQ(cp->peer.get(), handProbe);
  EXPECT_EQ(cp->box.get(), cBody->GetComponent<DataBox>());
  EXPECT_EQ(cp->spawn.get(), bolt) << "references to other templates stay";
  ASSERT_EQ(cp->pieces.size(), 3u);
  EXPECT_EQ(cp->pieces[0].get(), cBody);
  EXPECT_EQ(cp->pieces[1].get(), copy);
  EXPECT_EQ(cp->pieces[2].get(), bolt);
  EXPECT_EQ(handProbe->anchor.get(), cBody);
  EXPECT_EQ(handProbe->peer.get(), cp);
  EXPECT_FALSE(handProbe->enabled());
  // No Tick has run yet: Instantiate itself brings about the Awake of the copy's root probe, once.
  EXPECT_EQ(cp->awakeCalls, 1);
  EXPECT_TRUE(cp->anchorSetAtAwake) << "Awake runs after the references are set";
  // The template itself is untouched by the copy.
  EXPECT_EQ(p->anchor.get(), hero->FindChild("Body/Hand"));
}

// Bolt is loaded by a call of its own, so the second batch holds no such template and the name has
// to be found among those already in the engine.
TEST_F(TemplateLoaderTest, ReferenceToATemplateOfAnEarlierLoad) {
  ASSERT_TRUE(Load(kBolt, "bolt.xml")) << Errors();
  ASSERT_TRUE(Load(R"(<template name="Caster">
  <component class="DataProbe"><field name="spawn" template="Bolt"/></component>
</template>)",
                   "caster.xml"))
      << Errors();
  EXPECT_EQ(engine.FindTemplate("Caster")->GetComponent<DataProbe>()->spawn.get(),
            engine.FindTemplate("Bolt"));
}

struct BadCase {
  const char* what;
  const char* body;  // the lines after `<template name="T">` (line 1)
  int line;
  const char* fault;
};

// Each body starts on line 2 of the file.
const BadCase kBadCases[] = {
    {"malformed xml", "<object name=\"A\">\n</template>", 3, "bad.xml:3:"},
    {"unknown class", "<component class=\"NoSuchThing\"/>", 2, "unknown class 'NoSuchThing'"},
    {"unknown field, element",
     "<component class=\"DataBox\">\n<field name=\"height\" value=\"1\"/>", 3,
     "unknown field 'height' of class DataBox"},
    {"unknown field, attribute", "<component class=\"DataBox\" height=\"1\">", 2,
     "unknown field 'height'"},
    {"int not an int", "<component class=\"DataProbe\" count=\"3.5\">", 2,
     "'3.5' is not an integer"},
    {"float not a number",
     "<component class=\"DataProbe\">\n\n<field name=\"speed\" value=\"fast\"/>", 4,
     "'fast' is not a number"},
    {"bool not a bool", "<component class=\"DataProbe\" flag=\"yes\">", 2, "not true or false"},
    {"vector too short", "<component class=\"DataProbe\" offset=\"1\">", 2, "is not a vector"},
    {"list item bad", "<component class=\"DataProbe\">\n<field name=\"ints\" value=\"1 x 3\"/>", 3,
     "'x' is not an integer"},
    {"list of items bad",
     "<component class=\"DataProbe\">\n<field name=\"floats\">\n<item value=\"1\"/><item "
     "value=\"\"/>",
     4, "'' is not a number"},
    {"value on a reference", "<component class=\"DataProbe\" anchor=\"Body\">", 2,
     "field 'anchor' is a reference"},
    {"reference on a value",
     "<component class=\"DataProbe\">\n<field name=\"count\" ref=\"Body\"/>", 3,
     "takes a value, not a reference"},
    {"path does not resolve",
     "<component class=\"DataProbe\">\n<field name=\"anchor\" ref=\"Arm/Hand\"/>", 3,
     "reference 'Arm/Hand' does not resolve: no object 'Arm'"},
    {"path climbs above the top",
     "<component class=\"DataProbe\">\n<field name=\"anchor\" ref=\"../X\"/>", 3,
     "climbs above the top"},
    {"object where a component is wanted",
     "<component class=\"DataProbe\">\n<field name=\"box\" ref=\".\"/>", 3,
     "cannot refer to '.' (wrong type; name a component"},
    {"component of the wrong class",
     "<component class=\"DataProbe\">\n<field name=\"box\" ref=\".:DataProbe\"/>", 3,
     "cannot refer to '.:DataProbe' (wrong type)"},
    {"component missing",
     "<component class=\"DataProbe\">\n<field name=\"box\" ref=\"/:DataBox\"/>", 3,
     "has no DataBox"},
    {"class unknown in a reference",
     "<component class=\"DataProbe\">\n<field name=\"box\" ref=\"/:Crate\"/>", 3,
     "unknown class 'Crate' in reference"},
    {"template unknown",
     "<component class=\"DataProbe\">\n\n<field name=\"spawn\" template=\"Nope\"/>", 4,
     "unknown template 'Nope'"},
    {"payload refused by the class", "\n<component class=\"DataFigure\"><part/>", 3,
     "DataFigure: a <part> needs a name"},
    {"payload fault at its own line", "<component class=\"DataFigure\"><part name=\"@4\"/>", 4,
     "bad.xml:4: DataFigure: part refused"},
    {"payload for a class without one", "<component class=\"DataBox\">\n<part name=\"x\"/>", 3,
     "unexpected <part> in component DataBox"},
    {"field twice",
     "<component class=\"DataBox\" width=\"1\">\n<field name=\"width\" value=\"2\"/>", 3,
     "field 'width' given twice"},
    {"unknown attribute on an object", "<object name=\"A\" colour=\"red\">", 2,
     "unknown attribute 'colour' on <object>"},
    {"unknown layer", "<object name=\"A\" layer=\"Nowhere\">", 2, "unknown layer 'Nowhere'"},
    {"unexpected element", "<thing/>", 2, "unexpected <thing> in <template>"},
    {"field with two forms",
     "<component class=\"DataProbe\">\n<field name=\"count\" value=\"1\" ref=\"x\"/>", 3,
     "exactly one of"},
};

// Closes the elements a body opened, so that each case has exactly one fault.
std::string CloseBody(const std::string& body) {
  // Works with a stack of open element names. For a DataBox component followed by a self-closing
  // part, component is pushed, part is skipped, and the result is the one closing tag for
  // component.
  std::string close;
  std::vector<std::string> open;
  std::size_t i = 0;
  // The scan takes the text from each '<' to the next '>' as one tag, so a body must not hold
  // either sign inside an attribute value.
  while ((i = body.find('<', i)) != std::string::npos) {
    std::size_t end = body.find('>', i);
    std::string tag = body.substr(i + 1, end - i - 1);
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (tag[0] == '/') {
      if (!open.empty()) open.pop_back();
    } else if (!selfClosing) {
      open.push_back(tag.substr(0, tag.find(' ')));
    }
    i = end;
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) close += "</" + *it + ">";
  return close;
}

TEST_F(TemplateLoaderTest, BadFilesAreRefusedWithFileAndLine) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    std::string text = "<template name=\"T\">\n" + std::string(c.body) + CloseBody(c.body);
    if (std::string(c.what) != "malformed xml") text += "\n</template>\n";
    // The batch is new for each case, but one engine serves them all: if T survived a case, the
    // next one would meet a name that is already loaded.
    TemplateBatch batch(engine);
    batch.AddText(text, "bad.xml");
    EXPECT_FALSE(batch.Load(errors));
    // One fault must give one message, with no follow-on errors. The ASSERT also guards the reads
    // of errors[0] below; it leaves the whole test, so the cases after a failing one do not run.
    ASSERT_EQ(errors.size(), 1u) << Errors() << text;
    EXPECT_EQ(errors[0].rfind("bad.xml:" + std::to_string(c.line) + ":", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    EXPECT_EQ(engine.FindTemplate("T"), nullptr) << "nothing of a bad template is left";
  }
}

// Load builds on a clean Check without checking again, but never on one that is out of date.
TEST_F(TemplateLoaderTest, AFileAddedAfterACleanCheckIsCheckedByLoad) {
  TemplateBatch batch(engine);
  batch.AddText("<template name=\"Good\"><component class=\"DataBox\" width=\"2\"/></template>",
                "good.xml");
  ASSERT_TRUE(batch.Check(errors)) << Errors();
  batch.AddText("<template name=\"Late\"><component class=\"DataBox\" width=\"wide\"/></template>",
                "late.xml");
  EXPECT_FALSE(batch.Load(errors));
  ASSERT_EQ(errors.size(), 1u) << Errors();
  EXPECT_EQ(errors[0].rfind("late.xml:1:", 0), 0u) << errors[0];
  // Load returns false although Good is built: the result tells whether the whole batch was free
  // of faults, not whether something was loaded.
  EXPECT_NE(engine.FindTemplate("Good"), nullptr);
  EXPECT_EQ(engine.FindTemplate("Late"), nullptr);
}

TEST_F(TemplateLoaderTest, WholeFileFaults) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"", "bad.xml:1:"},
      {"<fighter name=\"A\"/>", "bad.xml:1: wrong root <fighter>"},
      {"<templates>\n<object/>\n</templates>", "bad.xml:2: unexpected <object> in <templates>"},
      {"<template tag=\"x\"/>", "bad.xml:1: <template> needs a name"},
      {"<template name=\"a/b\"/>", "bad.xml:1: template name 'a/b' may not hold '/' or ':'"},
      {"\xff\xfe<\x00t\x00", "bad.xml"},
  };
  for (auto& c : cases) {
    errors.clear();
    EXPECT_FALSE(Load(c.text));
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
  }
  // One engine serves the whole loop, so this covers every case at once: none of them left a
  // template.
  EXPECT_TRUE(engine.templates().roots().empty());
}

TEST_F(TemplateLoaderTest, OneBadTemplateSparesTheOthersButNotThoseThatUseIt) {
  EXPECT_FALSE(Load(R"(<templates>
<template name="Good"><component class="DataBox" width="2"/></template>
<template name="Broken"><component class="DataBox" width="wide"/></template>
<template name="User"><component class="DataProbe"><field name="spawn" template="Broken"/></component></template>
<template name="Good">
</template>
</templates>)"));
  EXPECT_NE(engine.FindTemplate("Good"), nullptr);
  EXPECT_EQ(engine.FindTemplate("Broken"), nullptr);
  EXPECT_EQ(engine.FindTemplate("User"), nullptr);
  EXPECT_EQ(engine.templates().roots().size(), 1u);
  EXPECT_NE(Errors().find("bad.xml:3: "), std::string::npos) << Errors();
  EXPECT_NE(Errors().find("bad.xml:4: "), std::string::npos) << Errors();
  EXPECT_NE(Errors().find("bad.xml:5: template 'Good' is defined twice (first at bad.xml:2)"),
            std::string::npos)
      << Errors();
  errors.clear();
  // This clash is with a template from an earlier load, not with one in the same file, so the
  // message differs from the one for a double definition.
  EXPECT_FALSE(Load("<template name=\"Good\"/>", "again.xml"));
  EXPECT_NE(Errors().find("again.xml:1: template 'Good' is already loaded"), std::string::npos);
}

// The empty text shows that the kind decides: it is no Int, but it is a valid IntList. 99999999999
// does not fit a 32-bit int and 1e40 is beyond the largest float, about 3.4e38; both are refused,
// not clamped. A Ref is refused here because it cannot be given as a value.
TEST(ValueParse, ValuesByKind) {
  struct Case {
    FieldKind kind;
    const char* text;
    bool ok;
  } cases[] = {
      {FieldKind::Int, " +7 ", true},       {FieldKind::Int, "99999999999", false},
      {FieldKind::Int, "0x10", false},      {FieldKind::Int, "", false},
      {FieldKind::Float, "-1.5e2", true},   {FieldKind::Float, "1e40", false},
      {FieldKind::Float, "nan", false},     {FieldKind::Float, "inf", false},
      {FieldKind::Float, "1,5", false},     {FieldKind::Bool, "0", true},
      {FieldKind::Vec3, "1 2", true},       {FieldKind::Vec3, "1 2 3 4", false},
      {FieldKind::IntList, "", true},       {FieldKind::FloatList, " 1\n2\t3 ", true},
      {FieldKind::StringList, "a b", true}, {FieldKind::Ref, "x", false},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_EQ(ParseFieldValue(c.kind, c.text, err).has_value(), c.ok)
        << FieldKindName(c.kind) << " '" << c.text << "': " << err;
  }
  std::string err;
  // std::get throws if the variant holds another type, so this checks the type chosen for the kind
  // as well as the value, with the absent z set to 0.
  EXPECT_EQ(std::get<Vec3>(*ParseFieldValue(FieldKind::Vec3, "1 2", err)), Vec3(1, 2, 0));
  EXPECT_EQ(std::get<std::vector<float>>(*ParseFieldValue(FieldKind::FloatList, " 1\n2 ", err)),
            (std::vector<float>{1, 2}));
}

}  // namespace
}  // namespace sl::test
