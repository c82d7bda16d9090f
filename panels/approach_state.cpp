#include "panels/approach_state.h"

#include "host/catalogue/token_catalogue.h"
#include "host/flights/flight_player.h"
#include "host/render/panel_scene.h"
#include "panels/panel_source.h"
#include "platform/sound_control.h"

namespace panels {
namespace {

// Sets the recorder as the sound output while it lives, when the output
// chosen can be set aside (no device open yet), and puts that one back.
class QuietSound {
 public:
  QuietSound() : chosen_(platform::SelectedSoundOutput()) {
    std::string error;
    switched_ = chosen_.kind != platform::SoundOutputKind::kRecorder &&
                platform::SelectSoundOutput({}, &error);
  }
  ~QuietSound() {
    std::string error;
    if (switched_) platform::SelectSoundOutput(chosen_, &error);
    platform::ClearSoundPlayLog();
  }
  QuietSound(const QuietSound&) = delete;
  QuietSound& operator=(const QuietSound&) = delete;

 private:
  platform::SoundOutputChoice chosen_;
  bool switched_ = false;
};

}  // namespace

std::vector<HeldValue> CarrierApproachVariables(const std::string& module_path, int cycle) {
  QuietSound quiet;
  std::vector<HeldValue> values;
  {
    host::Engine engine(module_path);
    const host::PanelFile panel = LoadPanelOrDefault(std::nullopt);
    // The flight clicks the cockpit's switches: its gauges are placed as
    // `play` places them, by their panel ids; nothing is drawn.
    for (const host::PanelWindow& window : panel.windows)
      for (const host::PanelGauge& line : window.gauges)
        if (line.Ours())
          engine.Place(host::render::PanelPlacementId(window, line), line.gauge,
                       line.parameters.empty() ? nullptr : line.parameters.c_str());
    const host::flights::Timeline flight =
        host::flights::ParseTimeline(CarrierApproachFlight(), kCarrierApproachFlightName);
    host::flights::FlightPlayer player(engine, flight);
    player.RunThrough(cycle);
    for (const host::TokenInfo& info : host::TokenCatalogue()) {
      if (!engine.Variables().Holds(info.token)) continue;
      host::TokenKind kind;
      values.push_back({info.token, engine.Variables().Reading(info.token, info.kind, &kind)});
    }
  }
  return values;
}

void SetVariables(host::Engine& engine, std::span<const HeldValue> values) {
  for (const HeldValue& held : values) engine.SetVariable(held.token, held.value);
}

}  // namespace panels
