/*
 * Runs a wired link, or logs its label when the std::function holds nothing to call.
 */
#include "game/menus/menu_links.h"

#include "engine/log.h"

namespace crease {

void MenuLinks::Run(const Action& link, const char* what) {
  if (link) link();
  else NotWired(what);
}

void MenuLinks::NotWired(const char* what) {
  engine::log::Info(std::string("menu link not wired: ") + what);
}

}  // namespace crease
