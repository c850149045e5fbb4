#include "engine/store/store_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// The key is written whole under a temporary name, synced, and only then linked in under the
// key file's name, so a process killed at any moment leaves either no key file or a complete
// one. link() fails when the name exists: another process that made its key first wins, and
// this one reads that key instead.
std::optional<StoreKey> CreateKeyFile(const std::string& path) {
  const std::string temp = path + ".new-" + std::to_string(getpid());
  unlink(temp.c_str());  // a leftover of an earlier process with the same id
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  StoreKey key;
  randombytes_buf(key.bytes.data(), key.bytes.size());
  char hex[StoreKey::kSize * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, key.bytes.data(), key.bytes.size());
  std::string text = std::string(hex) + "\n";
  sodium_memzero(hex, sizeof hex);
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  sodium_memzero(text.data(), text.size());
  int saved_errno = errno;
  close(fd);
  if (!ok) {
    log::Error("cannot write store key file " + temp + ": " + std::strerror(saved_errno));
    unlink(temp.c_str());
    errno = saved_errno;
    return std::nullopt;
  }
  ok = link(temp.c_str(), path.c_str()) == 0;
  saved_errno = errno;
  unlink(temp.c_str());
  if (!ok) {
    errno = saved_errno;
    return std::nullopt;
  }
  // The new name itself is made durable with its folder.
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  if (int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    fsync(dfd);
    close(dfd);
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

std::optional<StoreKey> LoadOrCreateStoreKeyFile(const std::string& path, std::string* problem) {
  auto fail = [&](const std::string& why) {
    log::Error(why + "; encrypted preferences are unavailable");
    if (problem) *problem = why;
    return std::nullopt;
  };
  if (sodium_init() < 0) return fail("the cryptography library cannot start");
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) return fail("cannot read store key file " + path + ": " + ErrnoText());
      if (auto key = CreateKeyFile(path)) return key;
      if (errno == EEXIST) continue;  // created meanwhile by another process: read it
      return fail("cannot create store key file " + path + ": " + ErrnoText());
    }
    struct stat st{};
    if (fstat(fd, &st) == 0 && (st.st_mode & 077))
      log::Warn("store key file " + path + " can be read by other users; it should be mode 0600");
    std::string text;
    bool read_ok = ReadAll(fd, text);
    close(fd);
    auto key = read_ok ? ParseStoreKey(text) : std::nullopt;
    sodium_memzero(text.data(), text.size());
    if (!key) {
      // Never replaced: the values it sealed stay in the database for the right key file.
      return fail("store key file " + path + " is not a valid key (" + (text.empty() && read_ok ? "it is empty; " : "") +
                  "it must hold 64 hexadecimal digits); it is left as it is, and the values it sealed are kept");
    }
    return key;
  }
  return fail("cannot read or create store key file " + path);
}

std::optional<StoreKey> LoadOrCreateStoreKey(const std::string& data_dir, std::string* problem) {
  if (const char* value = std::getenv("CREASE_STORE_KEY"); value && *value) {
    if (sodium_init() < 0) return std::nullopt;
    auto key = ParseStoreKey(value);
    if (!key) {
      const std::string why = "CREASE_STORE_KEY is not a valid key (64 hexadecimal digits)";
      log::Error(why + "; encrypted preferences are unavailable");
      if (problem) *problem = why;
    }
    return key;
  }
  if (const char* file = std::getenv("CREASE_STORE_KEY_FILE"); file && *file)
    return LoadOrCreateStoreKeyFile(file, problem);
  return LoadOrCreateStoreKeyFile(data_dir + "/" + kStoreKeyFileName, problem);
}

}  // namespace engine
