// Every component class of the skill folders is used by some fighter or scene of the game's
// data, and the data notes' table "Which fighter, slot or scene uses which class" says by
// whom. The table is the one list: a class whose fighter is still to come has a row that
// reads "waiting for ...", and the test fails once that class is in use, so the note goes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/reflect.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

const char* const kTableHeading = "## Which fighter, slot or scene uses which class";

bool IsSkillsClass(const std::string& name) {
  return ClassRegistry::Get().SourceOf(name).rfind("src/skills/", 0) == 0;
}

// What the data holds: each template's and scene's component classes and the templates it
// names; the users are the fighters (files under fighters/) and the scenes.
struct Data {
  struct Node {
    std::set<std::string> classes;
    std::set<std::string> templates;
  };
  std::map<std::string, Node> templates;
  std::map<std::string, Node> users;  // fighter or scene name -> its own contents
  std::set<std::string> fighters;
};

void Collect(const pugi::xml_node& n, Data::Node& into) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (std::string(c.name()) == "component" && c.attribute("class"))
      into.classes.insert(c.attribute("class").value());
    if (pugi::xml_attribute t = c.attribute("template")) {
      std::string name = t.value();
      name = name.substr(0, name.find(':'));
      into.templates.insert(name);
    }
    Collect(c, into);
  }
}

Data ReadData(const fs::path& assets) {
  Data data;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    if (!doc.load_file(entry.path().c_str())) {
      ADD_FAILURE() << entry.path() << ": not readable XML";
      continue;
    }
    const bool fighter = entry.path().parent_path().filename() == "fighters";
    pugi::xml_node root = doc.document_element();
    const std::string kind = root.name();
    if (kind == "scene") {
      Collect(root, data.users[root.attribute("name").value()]);
      continue;
    }
    std::vector<pugi::xml_node> ts;
    if (kind == "template") ts.push_back(root);
    if (kind == "templates")
      for (pugi::xml_node t : root.children("template")) ts.push_back(t);
    for (pugi::xml_node t : ts) {
      Data::Node node;
      if (t.attribute("class")) node.classes.insert(t.attribute("class").value());
      Collect(t, node);
      const std::string name = t.attribute("name").value();
      data.templates[name] = node;
      if (fighter) {
        data.users[name] = node;
        data.fighters.insert(name);
      }
    }
  }
  return data;
}

// class -> the fighters and scenes whose objects carry it, or a class built on it. A scene
// that places a fighter does not use that fighter's classes: the fighter does.
std::map<std::string, std::set<std::string>> UsersOfClasses(const Data& data) {
  std::map<std::string, std::set<std::string>> out;
  for (const auto& [user, own] : data.users) {
    std::set<std::string> seen, classes;
    std::vector<const Data::Node*> todo = {&own};
    while (!todo.empty()) {
      const Data::Node* n = todo.back();
      todo.pop_back();
      classes.insert(n->classes.begin(), n->classes.end());
      for (const std::string& t : n->templates)
        if (!data.fighters.count(t) && seen.insert(t).second)
          if (auto it = data.templates.find(t); it != data.templates.end())
            todo.push_back(&it->second);
    }
    for (const std::string& c : classes) {
      const ClassInfo* info = ClassRegistry::Get().Find(c);
      for (const ClassInfo* k = info; k; k = k->base) out[k->name].insert(user);
    }
  }
  return out;
}

struct Row {
  std::string users;
  int line = 0;
  bool waiting() const { return users.rfind("waiting", 0) == 0; }
};

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The rows "| `Class` | users |" under the table's heading.
std::map<std::string, Row> ReadTable(const fs::path& notes) {
  std::ifstream in(notes);
  std::map<std::string, Row> rows;
  std::string line;
  bool inside = false;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind("## ", 0) == 0) inside = line == kTableHeading;
    if (!inside || line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(Trim(cell));
    if (cells.size() < 2 || cells[0].size() < 3 || cells[0].back() != '`') {
      ADD_FAILURE() << notes << ":" << n << ": not a row of the table";
      continue;
    }
    const std::string name = cells[0].substr(1, cells[0].size() - 2);
    EXPECT_FALSE(rows.count(name)) << notes << ":" << n << ": a second row for " << name;
    rows[name] = {cells.back(), n};
  }
  return rows;
}

// The names in a cell: its runs of letters and digits.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> out;
  std::string w;
  for (char ch : text + " ") {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      w += ch;
    } else if (!w.empty()) {
      out.insert(w);
      w.clear();
    }
  }
  return out;
}

std::string Join(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& x : s) out += (out.empty() ? "" : ", ") + x;
  return out;
}

TEST(ClassUse, EverySkillClassIsUsedAndTheTableSaysByWhom) {
  const fs::path assets = STRIKELINE_ASSETS_DIR;
  const Data data = ReadData(assets);
  const auto users = UsersOfClasses(data);
  const auto rows = ReadTable(assets / "README-data.md");
  ASSERT_FALSE(rows.empty()) << "no table under \"" << kTableHeading << "\"";
  std::set<std::string> userNames;
  for (const auto& [u, node] : data.users) userNames.insert(u);

  std::vector<std::string> classes;
  for (const ClassInfo* c : ClassRegistry::Get().All())
    if (IsSkillsClass(c->name)) classes.push_back(c->name);
  ASSERT_GT(classes.size(), 30u) << "the registry lost the skill classes";

  std::vector<std::string> unused, waiting;
  for (const std::string& c : classes) {
    const auto used = users.find(c);
    const std::set<std::string> by = used == users.end() ? std::set<std::string>{} : used->second;
    const auto row = rows.find(c);
    const std::string suggestion = "| `" + c + "` | " + (by.empty() ? "?" : Join(by)) + " |";
    if (row == rows.end()) {
      ADD_FAILURE() << c << " (" << ClassRegistry::Get().SourceOf(c)
                    << ") has no row in the table; used by: " << (by.empty() ? "nobody" : Join(by))
                    << "\n  " << suggestion;
      continue;
    }
    if (row->second.waiting()) {
      waiting.push_back(c);
      EXPECT_TRUE(by.empty()) << "README-data.md:" << row->second.line << ": " << c
                              << " is in use now (" << Join(by)
                              << "): replace its waiting note with its users";
      continue;
    }
    if (by.empty()) {
      unused.push_back(c);
      continue;
    }
    // Every fighter or scene the row names uses the class; it names at least one.
    std::set<std::string> named;
    for (const std::string& w : Words(row->second.users))
      if (userNames.count(w)) named.insert(w);
    EXPECT_FALSE(named.empty()) << "README-data.md:" << row->second.line << ": " << c
                                << "'s row names no fighter or scene; used by " << Join(by);
    for (const std::string& u : named)
      EXPECT_TRUE(by.count(u)) << "README-data.md:" << row->second.line << ": " << c
                               << "'s row names " << u << ", which does not use it; used by "
                               << Join(by);
  }
  for (const auto& [c, row] : rows)
    if (!row.waiting() && !IsSkillsClass(c))
      ADD_FAILURE() << "README-data.md:" << row.line << ": " << c
                    << " is no component class of the skill folders";

  std::string list;
  for (const std::string& c : unused)
    list += "\n  " + c + " (" + ClassRegistry::Get().SourceOf(c) + ")";
  EXPECT_TRUE(unused.empty()) << "classes no fighter or scene uses:" << list;
  if (!waiting.empty()) {
    std::string w;
    for (const std::string& c : waiting) w += " " + c;
    std::cout << "classes still waiting for their fighter:" << w << "\n";
  }
}

}  // namespace
}  // namespace sl::test
