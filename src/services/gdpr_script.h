#pragma once
// Asks the consent component whether this player must give advertising consent, and shows its form
// when so. Runs beside the ad managers; they do not wait for it. The settings panel's Privacy button
// brings the form back so the answer can be changed.
#include <memory>
#include <optional>

#include "platform/ads/consent.h"
#include "platform/core/behaviour.h"

namespace hh {

class GDPRScript : public Behaviour {
  HH_CLASS(GDPRScript, Behaviour)

 public:
  GDPRScript() = default;
  GDPRScript(const GDPRScript& o) : Behaviour(o) {}

  std::shared_ptr<ads::ConsentForm> _consentForm;  // the form last loaded, or none

  void Start() override;
  void LoadConsentForm();
  // Refreshes the consent information, then shows the form whatever the status.
  void ShowPrivacyOptionsForm();

 private:
  ads::ConsentRequestParameters Parameters() const;
  void OnConsentInfoUpdated(std::optional<ads::FormError> error);
  void OnLoadConsentForm(std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error);
  void OnShowForm(std::optional<ads::FormError> error);
};

}  // namespace hh
