// Prepares a load run against the game server: registers N guest accounts and writes one
// "SyncPoints" form body per line (each account earning one coin and one XP), for wrk's
// script to cycle through. Uses the game's own form encoder and points code.
#include <curl/curl.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/url_form.h"
#include "game/online/points_code.h"

namespace {

// Write callback for libcurl, which may call it several times for one reply. The data has no
// terminating zero, so it is appended by length, and returning any other count than size * n would
// make the transfer fail.
size_t Append(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

// Sends one form body and returns the reply, throwing if the transfer fails. An HTTP error status
// does not count as a failure here, so its text comes back like any other reply.
std::string Post(CURL* curl, const std::string& url, const std::string& body) {
  std::string out;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // libcurl keeps this pointer without copying, so body has to stay alive until the transfer is
  // done.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
  if (curl_easy_perform(curl) != CURLE_OK) throw std::runtime_error("cannot reach " + url);
  return out;
}

// Adds one number as three fields: the plain value, its code and the key the code was made with.
// Code and key must come from the same k.
void Coded(engine::FormFields& f, const char* value, const char* code, const char* key, int v, int k) {
  f.emplace_back(value, std::to_string(v));
  f.emplace_back(code, crease::EncryptPointsSystem(v, k));
  f.emplace_back(key, std::to_string(k));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: crease-load-bodies SERVER_URL ACCOUNTS OUT_FILE\n";
    return 2;
  }
  std::string api = std::string(argv[1]) + "/api";
  int n = std::stoi(argv[2]);
  std::ofstream out(argv[3]);
  CURL* curl = curl_easy_init();
  for (int i = 0; i < n; ++i) {
    // The index separates the accounts within a run, and the time separates runs started at
    // different seconds.
    std::string device = "load-" + std::to_string(i) + "-" + std::to_string(time(nullptr));
    auto reg = nlohmann::json::parse(
        Post(curl, api, engine::EncodeForm({{"action", "GuestUID"}, {"deviceid", device}, {"bv", "5"}})));
    auto m = reg["GuestUID"];
    engine::FormFields f = {{"action", "SyncPoints"}, {"userid", m["userid"]}, {"deviceid", device},
                            {"token", m["token"]}};
    // Keys cycle from 1 to 9: account 0 gets 1, account 8 gets 9 and account 9 gets 1 again.
    int k = 1 + i % 9;
    Coded(f, "SpendCoin", "EncryptedSC", "EncryptedKeySC", 0, k);
    Coded(f, "EarnedCoins", "EncryptedEC", "EncryptedKeyEC", 1, k);
    Coded(f, "EarnedXP", "EncryptedEXP", "EncryptedKeyEXP", 1, k);
    Coded(f, "EarnedArcadeXP", "EncryptedArcadeEXP", "EncryptedKeyArcadeEXP", 0, k);
    Coded(f, "SpendTickets", "EncryptedSTickets", "EncryptedKeySTickets", 0, k);
    Coded(f, "EarnedTickets", "EncryptedETickets", "EncryptedKeyETickets", 0, k);
    Coded(f, "scount", "scount_e", "scount_k", 0, k);
    Coded(f, "p_grade", "p_grade_e", "p_grade_k", 0, k);
    Coded(f, "c_grade", "c_grade_e", "c_grade_k", 0, k);
    Coded(f, "a_grade", "a_grade_e", "a_grade_k", 0, k);
    Coded(f, "six", "esix", "ksix", 0, k);
    out << engine::EncodeForm(f) << "\n";
  }
  curl_easy_cleanup(curl);
  return 0;
}
