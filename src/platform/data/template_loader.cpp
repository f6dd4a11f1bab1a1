#include "platform/data/template_loader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/data/object_spec_parser.h"
#include "platform/data/source_file.h"
#include "platform/data/template_names.h"
#include "platform/data/tree_builder.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace sl {

GameObject* FindTemplateIn(const Scene& templates, const std::string& name) {
  for (auto& r : templates.roots())
    if (r->name == name) return r.get();
  return nullptr;
}

struct TemplateBatch::Entry {
  std::shared_ptr<SourceText> src;
  ObjectSpec spec;
  bool bad = false;
  std::vector<std::string> deps;
  GameObject* checked = nullptr;
  GameObject* built = nullptr;
  bool holdsCopies = false;   // an <instance> inside: checked as a hand-made copy, built for real
  bool whenReferred = false;  // built only when a built template refers to it
  bool wanted = true;         // the last Check built it (or meant to)
  std::vector<std::string> readFaults;  // of one built when referred: told only if it is
};

namespace {
bool HoldsInstance(const ObjectSpec& spec) {
  if (!spec.instanceOf.empty()) return true;
  for (auto& ch : spec.children)
    if (HoldsInstance(ch)) return true;
  return false;
}
}  // namespace

TemplateBatch::TemplateBatch(Engine& engine, bool standalone)
    : engine_(engine), standalone_(standalone) {}
TemplateBatch::~TemplateBatch() = default;

void TemplateBatch::AddFile(const std::string& path, Build build) {
  ++files_;
  cleanCheck_ = false;
  if (auto src = ReadSource(path, readErrors_)) AddSource(std::move(src), build);
}

void TemplateBatch::AddText(std::string text, const std::string& fileName) {
  ++files_;
  cleanCheck_ = false;
  if (auto src = ParseSource(std::move(text), fileName, readErrors_))
    AddSource(std::move(src), Build::Always);
}

void TemplateBatch::AddFolder(const std::string& dir, Build build) {
  folders_.emplace_back(dir, std::vector<std::shared_ptr<SourceText>>{});
  reading_ = &folders_.back().second;
  for (auto& f : ListXmlFiles(dir)) AddFile(f, build);
  reading_ = nullptr;
}

void TemplateBatch::AddFolderFiles(const std::string& dir, const std::vector<std::string>& files) {
  folders_.emplace_back(dir, std::vector<std::shared_ptr<SourceText>>{});
  reading_ = &folders_.back().second;
  for (auto& f : files) AddFile(f);
  reading_ = nullptr;
}

void TemplateBatch::AddStandIn(const std::string& name) {
  cleanCheck_ = false;
  static const auto source = [] {
    auto src = std::make_shared<SourceText>();
    src->path = "(left out of this run)";
    return src;
  }();
  auto e = std::make_unique<Entry>();
  e->src = source;
  e->spec.name = name;
  e->spec.nameGiven = true;
  entries_.push_back(std::move(e));
}

std::vector<std::string> TemplateBatch::AddStandInsOf(const std::string& path) {
  ++files_;
  cleanCheck_ = false;
  std::vector<std::string> names;
  std::string text, error;
  if (!ReadTextFile(path, text, error)) {
    readErrors_.push_back(error);
    return names;
  }
  // Only the names and their lines are kept: the text and its document go at once.
  auto src = std::make_shared<SourceText>();
  src->path = path;
  std::optional<std::vector<DefinedTemplate>> defined = ScanTemplateNames(text);
  if (!defined) {
    // Not plain enough for the quick pass: the reader decides, and names any fault.
    std::shared_ptr<SourceText> parsed = ParseSource(std::move(text), path, readErrors_);
    if (!parsed) return names;
    defined = DocumentTemplateNames(*parsed);
  }
  for (DefinedTemplate& d : *defined) {
    auto e = std::make_unique<Entry>();
    e->src = src;
    e->spec.name = std::move(d.name);
    e->spec.nameGiven = true;
    e->spec.line = d.line;
    names.push_back(e->spec.name);
    entries_.push_back(std::move(e));
  }
  return names;
}

const std::vector<std::shared_ptr<SourceText>>* TemplateBatch::FolderSources(
    const std::string& dir) const {
  for (auto& [name, sources] : folders_)
    if (name == dir) return &sources;
  return nullptr;
}

void TemplateBatch::AddSource(std::shared_ptr<SourceText> src, Build build) {
  if (reading_) reading_->push_back(src);
  SpecParser parser(*src, readErrors_);
  pugi::xml_node root = src->doc.document_element();
  std::vector<pugi::xml_node> elements;
  std::string_view rootName = root.name();
  if (rootName == "template") {
    elements.push_back(root);
  } else if (rootName == "templates") {
    if (root.first_attribute())
      parser.Error(root, std::string("unknown attribute '") + root.first_attribute().name() +
                             "' on <templates>");
    for (auto c : root.children()) {
      if (c.type() == pugi::node_element && std::string_view(c.name()) == "template")
        elements.push_back(c);
      else if (c.type() == pugi::node_element)
        parser.Error(c, std::string("unexpected <") + c.name() + "> in <templates>");
      else if (std::string_view(c.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
        parser.Error(c, "unexpected text in <templates>");
    }
  } else {
    parser.Error(root, root ? std::string("wrong root <") + root.name() +
                                  ">: a template file holds <template> or <templates>"
                            : std::string("no root element"));
    return;
  }
  for (auto& el : elements) {
    auto e = std::make_unique<Entry>();
    e->src = src;
    std::size_t before = readErrors_.size();
    bool ok = parser.ParseObject(el, e->spec);
    if (!e->spec.nameGiven || e->spec.name.empty()) {
      parser.Error(el, "<template> needs a name=\"...\"");
      continue;  // nothing can refer to a nameless template
    }
    if (e->spec.name.find_first_of("/:") != std::string::npos) {
      // Such a name could never be looked up or referred to.
      parser.Error(el, "template name '" + e->spec.name + "' may not hold '/' or ':'");
      continue;
    }
    if (build == Build::WhenReferred) {
      e->readFaults.assign(readErrors_.begin() + static_cast<std::ptrdiff_t>(before),
                           readErrors_.end());
      readErrors_.resize(before);
      ok = ok && e->readFaults.empty();
    }
    e->bad = !ok || readErrors_.size() != before;
    CollectTemplateNames(e->spec, e->deps);
    e->holdsCopies = HoldsInstance(e->spec);
    e->whenReferred = build == Build::WhenReferred;
    entries_.push_back(std::move(e));
  }
}

GameObject* TemplateBatch::Lookup(const std::string& name, bool checked) const {
  for (auto& e : entries_)
    if (e->spec.name == name && !e->bad) return checked ? e->checked : e->built;
  return standalone_ ? nullptr : FindTemplateIn(engine_.templates(), name);
}

GameObject* TemplateBatch::FindChecked(const std::string& name) const { return Lookup(name, true); }

bool TemplateBatch::Check(std::vector<std::string>& errors) {
  std::size_t before = errors.size();
  errors.insert(errors.end(), readErrors_.begin(), readErrors_.end());

  std::map<std::string, Entry*> byName;
  for (auto& e : entries_) {
    if (!e->built) e->checked = nullptr;
    auto [it, fresh] = byName.emplace(e->spec.name, e.get());
    if (!fresh) {
      errors.push_back(e->src->At(e->spec.line) + ": template '" + e->spec.name +
                       "' is defined twice (first at " +
                       it->second->src->At(it->second->spec.line) + ")");
      e->bad = true;
    } else if (!standalone_ && !e->built && FindTemplateIn(engine_.templates(), e->spec.name)) {
      errors.push_back(e->src->At(e->spec.line) + ": template '" + e->spec.name +
                       "' is already loaded");
      e->bad = true;
    }
  }

  // Those built when referred to are wanted once a wanted template names them.
  std::vector<Entry*> pending;
  for (auto& e : entries_) {
    e->wanted = !e->whenReferred;
    if (e->wanted) pending.push_back(e.get());
  }
  while (!pending.empty()) {
    const Entry* e = pending.back();
    pending.pop_back();
    for (const std::string& d : e->deps)
      if (auto it = byName.find(d); it != byName.end() && !it->second->wanted) {
        it->second->wanted = true;
        pending.push_back(it->second);
      }
  }

  for (auto& e : entries_)
    if (e->wanted) errors.insert(errors.end(), e->readFaults.begin(), e->readFaults.end());

  // Build every sound template into a throwaway scene: this checks every reference (path,
  // class and type) and every payload exactly as the real build will meet them.
  scratch_ = std::make_unique<Scene>("checking templates", -1, Scene::Kind::Templates);
  std::vector<std::vector<std::string>> found(entries_.size());
  std::vector<std::unique_ptr<TreeBuilder>> builders(entries_.size());
  auto lookup = [this](const std::string& n) { return Lookup(n, true); };
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.bad || e.built || !e.wanted) continue;  // a loaded one was checked when it was built
    builders[i] = std::make_unique<TreeBuilder>(engine_, *e.src, found[i], lookup, true);
    e.checked = builders[i]->BuildRoot(e.spec, *scratch_, true);
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (builders[i]) builders[i]->ResolveRefs();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (found[i].empty()) continue;
    errors.insert(errors.end(), found[i].begin(), found[i].end());
    entries_[i]->bad = true;
  }

  // A template that refers to a faulty one cannot be loaded either.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& e : entries_) {
      if (e->bad || !e->wanted) continue;
      for (auto& d : e->deps) {
        auto it = byName.find(d);
        if (it == byName.end() || !it->second->bad) continue;
        errors.push_back(e->src->At(e->spec.line) + ": template '" + e->spec.name +
                         "' refers to template '" + d + "', which has faults");
        e->bad = true;
        changed = true;
        break;
      }
    }
  }
  cleanCheck_ = errors.size() == before;
  return cleanCheck_;
}

bool TemplateBatch::Load(std::vector<std::string>& errors) {
  std::size_t before = errors.size();
  if (!cleanCheck_) Check(errors);  // a clean check stands: building it again finds nothing new
  // A checked copy is a whole build of the same spec, its references to the batch's other
  // templates already point at their checked copies: those become the templates, so each is
  // built once. A batch with copies of templates inside templates is built again for real
  // (Instantiate maps the references inside each copy; the checked copy is made by hand).
  std::vector<std::string> found;
  std::vector<std::unique_ptr<TreeBuilder>> builders;
  auto lookup = [this](const std::string& n) { return Lookup(n, false); };
  const bool adopt = std::none_of(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->holdsCopies && !e->bad; });
  for (auto& e : entries_) {
    if (!adopt || e->bad || e->built || !e->checked) continue;
    if (scratch_->MoveRootTo(e->checked, engine_.templates())) e->built = e->checked;
  }
  for (auto& e : entries_) {
    if (e->bad || e->built || !e->wanted) continue;
    builders.push_back(std::make_unique<TreeBuilder>(engine_, *e->src, found, lookup, false));
    e->built = builders.back()->BuildRoot(e->spec, engine_.templates(), true);
  }
  for (auto& b : builders) b->ResolveRefs();
  if (!found.empty()) {
    // Cannot happen after a clean check; never leave a half-made template behind anyway.
    errors.insert(errors.end(), found.begin(), found.end());
    for (auto& e : entries_)
      if (e->built && !e->bad) engine_.Destroy(e->built), e->built = nullptr;
  }
  return errors.size() == before;
}

bool LoadTemplateFile(Engine& engine, const std::string& path, std::vector<std::string>& errors) {
  TemplateBatch batch(engine);
  batch.AddFile(path);
  return batch.Load(errors);
}

bool LoadTemplateFolder(Engine& engine, const std::string& dir, std::vector<std::string>& errors) {
  TemplateBatch batch(engine);
  batch.AddFolder(dir);
  return batch.Load(errors);
}

bool LoadTemplatesFromText(Engine& engine, const std::string& text, const std::string& fileName,
                           std::vector<std::string>& errors) {
  TemplateBatch batch(engine);
  batch.AddText(text, fileName);
  return batch.Load(errors);
}

}  // namespace sl
