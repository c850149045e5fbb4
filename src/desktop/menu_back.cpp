#include "desktop/menu_back.h"

#include <array>
#include <string_view>

#include "engine/ui/builders.h"
#include "game/menus/game_mode.h"

namespace desktop {

namespace {

using engine::ui::Anchor;

// The names the screens give the button that leaves them. Not "No": on some prompts it
// ends something ("NO, END IT" on the unfinished match), which a back key must never do.
constexpr std::array<std::string_view, 3> kBackNames = {"Back", "Close", "Cancel"};

std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool OnTheMainMenu(const engine::ui::UiRoot& ui) {
  const std::string quickPlay = std::string(crease::GameModeTWO::kPanel) + "/QuickPlay";
  return ui.WhyNotUsable(quickPlay, engine::ui::Kind::Button).empty();
}

}  // namespace

std::string TopBackButton(const engine::ui::UiRoot& ui) {
  const std::vector<std::string> usable = ui.Usable(engine::ui::Kind::Button);
  // Drawing order: the last one drawn is on top.
  for (auto it = usable.rbegin(); it != usable.rend(); ++it)
    for (std::string_view name : kBackNames)
      if (LastPart(*it) == name) return *it;
  return {};
}

QuitGamePrompt::QuitGamePrompt(engine::ui::UiRoot& ui, std::function<void()> onQuit) {
  panel_ = &engine::ui::AddPopup(ui.root(), kPanel, {Anchor::Center, 0, 0, 560, 260});
  engine::ui::AddLabel(*panel_, "Text", {Anchor::Top, 0, 40, 500, 100}, "Quit the game?");
  engine::ui::AddButton(*panel_, "Quit", "QUIT", {Anchor::BottomLeft, 40, -20, 220, 60},
                        [quit = std::move(onQuit)] {
                          if (quit) quit();
                        });
  engine::ui::AddButton(*panel_, "Close", "KEEP PLAYING", {Anchor::BottomRight, -40, -20, 220, 60},
                        [this] { panel_->SetVisible(false); });
  panel_->SetVisible(false);
}

void QuitGamePrompt::Show() { panel_->SetVisible(true); }
bool QuitGamePrompt::shown() const { return panel_->IsShown(); }

bool GoBack(engine::ui::UiRoot& ui, QuitGamePrompt& prompt) {
  const std::string back = TopBackButton(ui);
  if (!back.empty()) return ui.Click(back).ok;
  if (!OnTheMainMenu(ui)) return false;
  prompt.Show();
  return true;
}

}  // namespace desktop
