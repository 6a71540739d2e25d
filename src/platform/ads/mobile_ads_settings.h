#pragma once
// The stand-in network's run settings as a behaviour, so that a scene can carry them and the scenario
// player's get and set reach them by name: `set Ads MobileAdsSettings.region eea`. The values live in
// the world's network, not in the behaviour, so they outlast the scene; a change counts from the next
// consent refresh.
#include <string>

#include "platform/core/behaviour.h"

namespace hh::ads {

class MobileAdsSettings : public Behaviour {
  HH_CLASS(MobileAdsSettings, Behaviour)

 public:
  // "eea" or "other": where this device is.
  std::string region() const;
  bool SetRegion(const std::string& name);
  // The identifier this device reports; a test-device list naming it puts the consent flow's debug
  // geography in force.
  std::string deviceId() const;
  void SetDeviceId(const std::string& id);
};

}  // namespace hh::ads
