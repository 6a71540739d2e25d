/*
 * Runs the consent exchange as a chain of callbacks. Start refreshes the consent information,
 * OnConsentInfoUpdated loads a form if one is available, OnLoadConsentForm shows it while consent
 * is required, and OnShowForm loads the next one. The privacy button refreshes the information
 * too, shows its own form and joins the chain at OnShowForm. An error ends the chain at the step
 * where it occurs, with a log entry and no retry.
 */
#include "services/gdpr_script.h"

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "services/service_settings.h"

namespace hh {

HH_BIND(GDPRScript) {
  b.readonly("_consentForm", [](const GDPRScript& g) { return g._consentForm != nullptr; });
  b.method("LoadConsentForm", &GDPRScript::LoadConsentForm);
  b.method("ShowPrivacyOptionsForm", &GDPRScript::ShowPrivacyOptionsForm);
}

// Both refreshes, at the start and from the privacy button, use these same settings, so they ask
// under equal conditions.
ads::ConsentRequestParameters GDPRScript::Parameters() const {
  ads::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.consentDebugSettings.debugGeography = ads::DebugGeography::EEA;
  parameters.consentDebugSettings.testDeviceHashedIds.emplace_back(services::settings::kConsentTestDevice);
  return parameters;
}

void GDPRScript::Start() {
  Ref<GDPRScript> self(this);
  ads::ConsentInformation::Update(ads::MobileAds::Of(world()), Parameters(),
                                  [self](std::optional<ads::FormError> error) {
                                    if (GDPRScript* me = self.get())
                                      me->OnConsentInfoUpdated(std::move(error));
                                  });
}

void GDPRScript::ShowPrivacyOptionsForm() {
  Ref<GDPRScript> self(this);
  ads::ConsentInformation::Update(
      ads::MobileAds::Of(world()), Parameters(), [self](std::optional<ads::FormError> error) {
        // The component can go away during the refresh and again while the form is up, so each of
        // the two nested callbacks looks self up anew.
        GDPRScript* me = self.get();
        if (!me) return;
        if (error) {
          me->log().Error(error->ToString());
          return;
        }
        ads::ConsentForm::ShowPrivacyOptionsForm(ads::MobileAds::Of(me->world()),
                                                 [self](std::optional<ads::FormError> showError) {
                                                   if (GDPRScript* again = self.get())
                                                     again->OnShowForm(std::move(showError));
                                                 });
      });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
  if (error) {
    log().Error(error->ToString());
    return;
  }
  if (ads::ConsentInformation::IsConsentFormAvailable(ads::MobileAds::Of(world()))) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
  Ref<GDPRScript> self(this);
  ads::ConsentForm::Load(ads::MobileAds::Of(world()),
                         [self](std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
                           if (GDPRScript* me = self.get())
                             me->OnLoadConsentForm(std::move(form), std::move(error));
                         });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ads::ConsentForm> form,
                                   std::optional<ads::FormError> error) {
  // Checked before the form is stored, so a failed load keeps the form already held. An empty form
  // without an error does replace it, and the chain stops there.
  if (error) {
    log().Error(error->ToString());
    return;
  }
  _consentForm = std::move(form);
  if (!_consentForm) return;
  // This check ends the cycle of showing and loading. OnShowForm loads another form after each
  // showing, and that one comes up by itself only if the status is still Required; otherwise it is
  // just held.
  if (ads::ConsentInformation::consentStatus(ads::MobileAds::Of(world())) != ads::ConsentStatus::Required)
    return;
  Ref<GDPRScript> self(this);
  _consentForm->Show([self](std::optional<ads::FormError> showError) {
    if (GDPRScript* me = self.get()) me->OnShowForm(std::move(showError));
  });
}

// A fresh form is kept for the next time.
void GDPRScript::OnShowForm(std::optional<ads::FormError> error) {
  if (error) {
    log().Error(error->ToString());
    return;
  }
  LoadConsentForm();
}

}  // namespace hh
