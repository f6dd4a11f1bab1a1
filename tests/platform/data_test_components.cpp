/*
 * Ties the names used in data files to the members of three test components, so that a loaded
 * template can fill them. DataFigure also reads child elements itself: its callback appends part
 * names in document order and stops at the first bad one, setting the error text and returning
 * false.
 */
#include "data_test_components.h"

#include <pugixml.hpp>

namespace sl::test {

SL_DEFINE_COMPONENT(DataBox) { b.Field("width", &DataBox::width); }

SL_DEFINE_COMPONENT(DataProbe) {
  b.Field("count", &DataProbe::count);
  b.Field("speed", &DataProbe::speed);
  b.Field("flag", &DataProbe::flag);
  b.Field("label", &DataProbe::label);
  b.Field("offset", &DataProbe::offset);
  b.Field("mood", &DataProbe::mood);
  b.Field("ints", &DataProbe::ints);
  b.Field("floats", &DataProbe::floats);
  b.Field("names", &DataProbe::names);
  b.Field("anchor", &DataProbe::anchor);
  b.Field("peer", &DataProbe::peer);
  b.Field("box", &DataProbe::box);
  b.Field("spawn", &DataProbe::spawn);
  b.Field("pieces", &DataProbe::pieces);
}

SL_DEFINE_COMPONENT(DataFigure) {
  b.Field("scale", &DataFigure::scale);
  b.LoadData([](DataFigure& f, const pugi::xml_node& node, std::string& error) {
    for (auto part : node.children("part")) {
      std::string name = part.attribute("name").value();
      if (name.empty()) {
        error = "a <part> needs a name";
        return false;
      }
      if (name[0] == '@') {  // a reader that knows its line says so first
        error = "line " + name.substr(1) + ": part refused";
        return false;
      }
      f.parts.push_back(name);
    }
    return true;
  });
}

}  // namespace sl::test
