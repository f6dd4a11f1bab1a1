/*
 * Runs a check over built templates and ties each fault back to a place in the XML they came from.
 * The check sees only game objects, so the place is found afterwards by matching object names and
 * component classes against the source elements. The source lists come either from a batch's
 * folders or from asset files.
 */
#include "platform/data/template_faults.h"

#include <string_view>

#include "platform/data/source_file.h"
#include "platform/data/template_loader.h"
#include "platform/xml_source.h"

namespace sl {

std::string FaultText(const TemplateFault& fault) {
  return fault.object.empty() ? fault.what : "object \"" + fault.object + "\": " + fault.what;
}

// Only the root or its direct children count; a template element nested deeper is not found.
std::vector<pugi::xml_node> TemplateElements(const SourceText& src) {
  pugi::xml_node root = src.doc.document_element();
  if (std::string_view(root.name()) == "template") return {root};
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : root.children("template")) out.push_back(c);
  return out;
}

std::string TemplateFaultPlace(const SourceText& src, const pugi::xml_node& tmpl,
                               const TemplateFault& fault, std::string& what) {
  what = fault.what;
  // A line the fault carries itself wins over any search. TakeLinePrefix also strips it from what,
  // so this has to run even when the object is known.
  if (int line = TakeLinePrefix(what); line > 0) return src.At(line);
  pugi::xml_node obj = tmpl;
  // Takes the first descendant object of that name. If there is none, obj stays the template's
  // element, and the component search below starts from there.
  if (!fault.object.empty())
    if (pugi::xml_node n = tmpl.find_node([&](const pugi::xml_node& x) {
          return std::string_view(x.name()) == "object" &&
                 fault.object == x.attribute("name").value();
        }))
      obj = n;
  if (!fault.component.empty())
    if (pugi::xml_node c =
            obj.find_child_by_attribute("component", "class", fault.component.c_str()))
      return src.At(c);
  return src.At(obj);
}

std::vector<std::string> ReportTemplateFaults(const std::vector<std::shared_ptr<SourceText>>& files,
                                              const TemplateFinder& find, const std::string& kind,
                                              const TemplateCheck& check,
                                              std::vector<std::string>& problems) {
  std::vector<std::string> defined;
  for (const auto& src : files)
    for (pugi::xml_node el : TemplateElements(*src)) {
      const std::string name = el.attribute("name").value();
      defined.push_back(name);
      const GameObject* t = find(name);
      if (!t) continue;
      for (TemplateFault fault : check(*t)) {
        std::string what;
        const std::string at = TemplateFaultPlace(*src, el, fault, what);
        fault.what = what;
        // For example, a fault "no damage" on object "Hit" of skill "Dash" at a.xml:7 reads:
        // a.xml:7: skill Dash: object "Hit": no damage.
        problems.push_back(at + ": " + kind + " " + name + ": " + FaultText(fault));
      }
    }
  return defined;
}

std::vector<std::shared_ptr<SourceText>> FolderSources(const TemplateBatch& batch,
                                                       const std::string& dir) {
  // Null means the batch did not add this folder. An added folder with no usable file gives an
  // empty list, which is returned without reading again.
  if (const auto* read = batch.FolderSources(dir)) return *read;
  std::vector<std::shared_ptr<SourceText>> sources;
  for (const std::string& path : ListXmlFiles(dir)) {
    std::vector<std::string> ignored;
    if (auto src = ReadSource(path, ignored)) sources.push_back(src);
  }
  return sources;
}

std::vector<std::shared_ptr<SourceText>> SourcesOf(const std::vector<AssetFile>& files) {
  std::vector<std::shared_ptr<SourceText>> out;
  for (const AssetFile& f : files) out.push_back(f.src);
  return out;
}

}  // namespace sl
