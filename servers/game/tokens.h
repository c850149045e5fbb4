#pragma once
// Account secrets: 32 random bytes as 64 hex digits, handed to the device once at
// registration. The database keeps only their hash.
#include <string>

namespace crease_server {

std::string NewToken();
std::string TokenHash(const std::string& token);

}  // namespace crease_server
