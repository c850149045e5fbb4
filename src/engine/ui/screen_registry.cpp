/*
 * Turns a type_info into a name for error messages, demangled where the GNU ABI helper is
 * available.
 */
#include "engine/ui/screen_registry.h"

#include <cstdlib>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine::ui {

std::string ReadableTypeName(const std::type_info& type) {
#if defined(__GNUG__)
  int status = 0;
  // The result is allocated with malloc, so both outcomes release it with free.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled) {
    std::string name = demangled;
    std::free(demangled);
    return name;
  }
  std::free(demangled);
#endif
  return type.name();
}

}  // namespace engine::ui
