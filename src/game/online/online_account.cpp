/*
 * Builds the HTTP client, the server connection and the account flow in order of dependence and
 * hands the last two the same hooks, three of which lead back here to the achievement sync.
 */
#include "game/online/online_account.h"

#include "game/online/update_settings.h"
#include "game/persistence/progress_stores.h"

namespace crease {

OnlineAccount::OnlineAccount(engine::MainLoopQueue& queue, engine::WallClock& clock,
                             engine::SignInService& platform, const std::string& server_url,
                             OnlineHooks hooks)
    : queue_(queue), http_(engine::MakeCurlHttpClient(queue)), achievements_(ProgressStores::Secure()) {
  // These lambdas look up server_ when called, as it is still null here. They must be set before
  // hooks is passed on below.
  hooks.retrieveAchievements = [this] { achievements_.RetriveAchievements(*server_, server_->Uid()); };
  hooks.sendAchievements = [this] { achievements_.SendAchievementsAndKits(*server_, server_->Uid()); };
  hooks.achievementsSignOut = [this] { achievements_.OnSignOut(); };
  server_ = std::make_unique<Server_Connection>(*http_, clock, ServerEndpoints::Under(server_url), hooks);
  account_ = std::make_unique<Google_SignIn>(*server_, platform, hooks);
}

OnlineAccount::~OnlineAccount() {
  // Users go before what they refer to. Resetting http_ here, ahead of the automatic member
  // destruction, keeps achievements_ alive while the workers finish.
  account_.reset();
  server_.reset();
  http_.reset();  // joins the workers
}

void OnlineAccount::Start(bool first_run_answered) {
  Network_Connection network(*http_, server_->Endpoints().check);
  UpdateSettings::Fetch(*http_, network, server_->Endpoints().settings);
  server_->Start();
  account_->Start();
  if (first_run_answered && account_->firstTimeSignIn == 0) account_->PermissionAnswered();
}

bool OnlineAccount::Busy() const {
  return http_->InFlight() > 0 || queue_.Pending() > 0 || server_->Pending() > 0;
}

}  // namespace crease
