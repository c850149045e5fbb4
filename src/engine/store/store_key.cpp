#include "engine/store/store_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool ReadAll(int fd, std::string& out) {
  char buf[256];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > 4096) return true;  // far longer than a key: malformed anyway
  }
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<StoreKey> CreateKeyFile(const std::string& path) {
  // O_EXCL: if another process creates it first, we read its key instead.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  StoreKey key;
  randombytes_buf(key.bytes.data(), key.bytes.size());
  char hex[StoreKey::kSize * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, key.bytes.data(), key.bytes.size());
  std::string text = std::string(hex) + "\n";
  sodium_memzero(hex, sizeof hex);
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  sodium_memzero(text.data(), text.size());
  close(fd);
  if (!ok) {
    log::Error("cannot write store key file " + path + ": " + ErrnoText());
    unlink(path.c_str());  // our own half-written file, never a key that was in use
    return std::nullopt;
  }
  log::Info("created a new store key file " + path);
  return key;
}

}  // namespace

StoreKey::~StoreKey() { sodium_memzero(bytes.data(), bytes.size()); }

std::optional<StoreKey> ParseStoreKey(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  std::string digits = text.substr(begin, end - begin + 1);
  if (digits.size() != StoreKey::kSize * 2) return std::nullopt;
  StoreKey key;
  size_t decoded = 0;
  const char* last = nullptr;
  if (sodium_hex2bin(key.bytes.data(), key.bytes.size(), digits.data(), digits.size(), nullptr,
                     &decoded, &last) != 0 ||
      decoded != StoreKey::kSize || last != digits.data() + digits.size())
    return std::nullopt;
  sodium_memzero(digits.data(), digits.size());
  return key;
}

std::optional<StoreKey> LoadOrCreateStoreKeyFile(const std::string& path) {
  if (sodium_init() < 0) {
    log::Error("the cryptography library cannot start; encrypted preferences are unavailable");
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) {
        log::Error("cannot read store key file " + path + ": " + ErrnoText() +
                   "; encrypted preferences are unavailable");
        return std::nullopt;
      }
      if (auto key = CreateKeyFile(path)) return key;
      if (errno == EEXIST) continue;  // created meanwhile by another process: read it
      log::Error("cannot create store key file " + path + ": " + ErrnoText() +
                 "; encrypted preferences are unavailable");
      return std::nullopt;
    }
    struct stat st{};
    if (fstat(fd, &st) == 0 && (st.st_mode & 077))
      log::Warn("store key file " + path + " can be read by other users; it should be mode 0600");
    std::string text;
    bool read_ok = ReadAll(fd, text);
    close(fd);
    auto key = read_ok ? ParseStoreKey(text) : std::nullopt;
    sodium_memzero(text.data(), text.size());
    if (!key)
      log::Error("store key file " + path +
                 " is not a valid key (64 hexadecimal digits); it is left as it is and "
                 "encrypted preferences are unavailable");
    return key;
  }
  return std::nullopt;
}

std::optional<StoreKey> LoadOrCreateStoreKey(const std::string& data_dir) {
  if (const char* value = std::getenv("CREASE_STORE_KEY"); value && *value) {
    if (sodium_init() < 0) return std::nullopt;
    auto key = ParseStoreKey(value);
    if (!key)
      log::Error("CREASE_STORE_KEY is not a valid key (64 hexadecimal digits); "
                 "encrypted preferences are unavailable");
    return key;
  }
  if (const char* file = std::getenv("CREASE_STORE_KEY_FILE"); file && *file)
    return LoadOrCreateStoreKeyFile(file);
  return LoadOrCreateStoreKeyFile(data_dir + "/" + kStoreKeyFileName);
}

}  // namespace engine
