/*
 * Stores the result in the shared flag before calling back, so the callback can already read it
 * there.
 */
#include "game/online/network_connection.h"

namespace crease {

void Network_Connection::CheckInternetConnection(std::function<void(bool)> done) {
  http_.Get(url_, [done](const engine::HttpResult& r) {
    isNetworkConnected = r.transport_ok && r.status == 204 && r.body.empty();
    if (done) done(isNetworkConnected);
  });
}

}  // namespace crease
