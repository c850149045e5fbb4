// Feeds arbitrary bodies to the game server's form reader and the checks of every field kind,
// as any client on the network could send them. Any crash or undefined behaviour is a
// failure; a form that is read must encode back to fields that read the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/url_form.h"
#include "request_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  engine::FormLimits limits;
  limits.max_value = crease_server::kMaxFieldBytes;
  engine::ParsedForm form = engine::DecodeForm(body, limits);
  if (!form.ok()) return 0;
  engine::ParsedForm again = engine::DecodeForm(engine::EncodeForm(form.fields), limits);
  if (!again.ok() || again.fields != form.fields) std::abort();
  crease_server::Fields f(form);
  for (const auto& [name, value] : form.fields) {
    f.Int(name, 0, 1'000'000);
    f.Id(name);
    f.Name(name);
    f.Token(name);
    f.Text(name, crease_server::ValidUpgradeData);
    f.Text(name, crease_server::ValidAchievementRecord);
    f.Text(name, crease_server::ValidKitRecord);
  }
  return 0;
}
