// What the checks of one kind of template (fighters, skills) find in the checked templates
// of a batch, and where in its file each fault is told: the plumbing every such check
// shares, so that a new check only says what is wrong.
#pragma once
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/data/asset_check.h"
#include "platform/data/object_spec.h"

namespace sl {

class GameObject;
class TemplateBatch;

struct TemplateFault {
  std::string object;     // the child object it was found on; "" for the template's root
  std::string component;  // the component class it concerns; "" for its object as a whole
  std::string what;       // may start with a line prefix (TakeLinePrefix) naming its own line
};

// Collects the faults of one object of a template.
class TemplateFaults {
 public:
  explicit TemplateFaults(std::vector<TemplateFault>& out, std::string object = "")
      : out_(out), object_(std::move(object)) {}
  void Add(const std::string& component, std::string what) {
    out_.push_back({object_, component, std::move(what)});
  }
  void AddAll(const std::string& component, std::vector<std::string> what) {
    for (std::string& w : what) Add(component, std::move(w));
  }

 private:
  std::vector<TemplateFault>& out_;
  std::string object_;
};

// The fault as told: "object \"Name\": what" on a child object, else what.
std::string FaultText(const TemplateFault& fault);

// The <template> elements a file defines.
std::vector<pugi::xml_node> TemplateElements(const SourceText& src);

// "file:line" of what a fault points at: its own line, else its component's element in its
// object, else the object's element, else the template's. what gets the fault's text
// without its line prefix.
std::string TemplateFaultPlace(const SourceText& src, const pugi::xml_node& tmpl,
                               const TemplateFault& fault, std::string& what);

using TemplateFinder = std::function<GameObject*(const std::string& name)>;
using TemplateCheck = std::function<std::vector<TemplateFault>(const GameObject& tmpl)>;

// Runs check on every template the files define that find knows (one the template check
// refused has had its faults told already), one "file:line: <kind> <name>: <fault>" per
// fault. Returns the names the files define.
std::vector<std::string> ReportTemplateFaults(const std::vector<std::shared_ptr<SourceText>>& files,
                                              const TemplateFinder& find, const std::string& kind,
                                              const TemplateCheck& check,
                                              std::vector<std::string>& problems);

// The files of a folder as the batch read them (read again only when the batch did not add
// that folder; read faults are the batch's to tell).
std::vector<std::shared_ptr<SourceText>> FolderSources(const TemplateBatch& batch,
                                                       const std::string& dir);

// The parsed sources of the files an asset checker is given.
std::vector<std::shared_ptr<SourceText>> SourcesOf(const std::vector<AssetFile>& files);

}  // namespace sl
