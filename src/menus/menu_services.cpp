/*
 * Holds the single MenuServices object, built on first use and shared by every caller.
 */
#include "menus/menu_services.h"

namespace sl {

MenuServices& GetMenuServices() {
  static MenuServices services;
  return services;
}

}  // namespace sl
