/*
 * Builds the menu's ad managers, free-cash dialog, offers, social and service buttons, and adds ad
 * requests to buttons made elsewhere. BuildServices creates the Ads and Links objects first, then
 * passes their components to the helpers, which connect buttons to them by operation name. The
 * helpers find their parents through the panels stored in the shared draft or by object path, so
 * the top bar and the panels must exist already. These components exist at once, so their buttons
 * are bound directly, without the deferred wires that MainMenu operations need.
 */
#include "content/menu/menu_services.h"

#include "content/menu/menu_build.h"
#include "platform/ads/mobile_ads_settings.h"
#include "platform/core/world.h"
#include "platform/push/messaging.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/ads_manager.h"
#include "services/firebase_notification_controller.h"
#include "services/gdpr_script.h"
#include "services/get_free_cash.h"
#include "services/get_social_free.h"
#include "services/networking.h"
#include "services/scren_shot_capture.h"
#include "services/service_settings.h"

namespace hh::content::menu {

namespace {

constexpr int kFreeCash = 500;  // what the free-cash panel's button pays

// Puts the reward after the prefix: "WATCH AD: " with a reward of 500 gives "WATCH AD: +$500", and
// without a rewarded manager the amount reads 0. The text is made once at build time, so a reward
// changed later would not show on the button.
std::string RewardLabel(const char* prefix, const AdsManager& ads) {
  const odulluReklam* rewarded = ads.odulluReklam.get();
  return std::string(prefix) + "+$" + std::to_string(rewarded ? rewarded->odulsayı : 0);
}

// Makes the dialog, hidden, and the top bar button that opens it. The message, the take button and
// the payout all read kFreeCash, so the amount shown and the amount given to GetFreeCash stay the
// same.
void BuildFreeCash(MenuBuild& b, AdsManager& ads) {
  World& w = b.world;
  ui::Image& cover = Cover(w, *b.canvas, "FreeCashPanel", Color(0, 0, 0, 0.7f));
  Transform& card = Box(w, cover.transform(), "Card", {{0, 0}, {820, 560}}, style::kPanel, true).transform();
  Label(w, card, "Title", "FREE CASH", {{0, 200}, {760, 90}}, style::kTitleSize).fontStyle =
      ui::FontStyle::Bold;
  Label(w, card, "Message", "A gift from the yard: take $" + std::to_string(kFreeCash) + ".",
        {{0, 90}, {760, 60}}, style::kBodySize, ui::TextAnchor::MiddleCenter, style::kDim);
  ui::Button& take =
      MakeButton(w, card, "Take", "TAKE $" + std::to_string(kFreeCash), {{0, -40}, {520, 110}});
  ui::Button& watch =
      MakeButton(w, card, "WatchAd", RewardLabel("WATCH AD: ", ads), {{0, -180}, {520, 100}}, style::kQuiet);
  // Top right of the card: the panel can be left without taking anything.
  ui::Button& close = MakeButton(w, card, "Close", "X", {{350, 220}, {80, 80}}, style::kQuiet);
  NavigateFirst(take);
  NavigateBack(close);
  cover.gameObject().SetActive(false);

  // Lives on an object of its own outside the cover, so it stays active while the dialog it opens
  // and closes is hidden.
  GetFreeCash& cash = w.CreateObject("FreeCash").AddComponent<GetFreeCash>();
  cash.getfreecashPanel = Ref<GameObject>(&cover.gameObject());
  cash.odulsayı = kFreeCash;
  take.onClick.AddPersistent(cash, "GetButton");
  close.onClick.AddPersistent(cash, "ClosePanel");
  watch.onClick.AddPersistent(ads, "ShowRewardedVideo");

  // The draft holds no reference to the bar itself, so it is found by its path under the canvas.
  // Renaming TopBar would not stop the build: the button would fall back to the canvas and be
  // placed from there.
  GameObject* bar = w.FindByPath(w.PathOf(b.canvas->gameObject()) + "/TopBar");
  Transform& top = bar ? bar->transform() : *b.canvas;
  ui::Button& open = MakeButton(w, top, "FreeCash", "FREE CASH", {{-430, 0}, {200, 60}}, style::kGold);
  // MakeButton takes no text style, so the label it made is adjusted afterwards: smaller to fit
  // the 60 high button, and dark to be readable on gold.
  open.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize;
  open.GetComponentInChildren<ui::Text>()->color = Color(0.1f, 0.08f, 0.02f, 1);
  open.onClick.AddPersistent(cash, "OpenPanel");
}

// Needs BuildMainPanel to have stored its panel in the draft; without it no offers are made. Being
// children of that panel, the buttons show and hide with it.
void BuildOffers(MenuBuild& b, AdsManager& ads, Networking& links) {
  World& w = b.world;
  GameObject* main = b.draft.menuPanels.MainMenu.get();
  if (!main) return;
  Transform& box = Box(w, main->transform(), "Offers", {{700, -250}, {400, 380}}, style::kPanel).transform();
  ui::Button& watch = MakeButton(w, box, "WatchAd", RewardLabel("WATCH AD ", ads), {{0, 120}, {360, 96}});
  watch.onClick.AddPersistent(ads, "ShowRewardedVideo");
  ui::Button& rate = MakeButton(w, box, "Rate", "RATE US", {{0, 0}, {360, 96}}, style::kQuiet);
  rate.onClick.AddPersistent(links, "Rate");
  ui::Button& more = MakeButton(w, box, "MoreGames", "MORE GAMES", {{0, -120}, {360, 96}}, style::kQuiet);
  more.onClick.AddPersistent(links, "More");
}

// Beside the social row: the consent form again (the re-entry point consent requires), and a
// notification the server sends after its delay.
Transform* BuildServiceRow(MenuBuild& b, GDPRScript& consent, FirebaseNotificationController& notifications) {
  // Returns null and builds nothing when the settings panel is not in the draft. The row spans
  // -870 to -250 across the panel, which ends just left of the social heading that starts at -200,
  // so widening either one makes them meet.
  World& w = b.world;
  GameObject* settings = b.draft.menuPanels.Settings.get();
  if (!settings) return nullptr;
  Transform& row = Element(w, settings->transform(), "Services", {{-560, -400}, {620, 90}}).transform();
  ui::Button& privacy = MakeButton(w, row, "Privacy", "PRIVACY", {{-160, 0}, {290, 76}}, style::kQuiet);
  privacy.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize - 4;
  privacy.onClick.AddPersistent(consent, "ShowPrivacyOptionsForm");
  ui::Button& notify =
      MakeButton(w, row, "Notification", "TEST NOTIFICATION", {{160, 0}, {290, 76}}, style::kQuiet);
  notify.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize - 4;
  notify.onClick.AddPersistent(notifications, "OnButtonSendDelayedMessage");
  return &row;
}

// The counted interstitial requests where a player expects an ad: leaving the garage and starting a
// mission from its card.
void BindInterstitials(MenuBuild& b, AdsManager& ads) {
  // These buttons were made by the garage and mission panels and are reached by path, so the names
  // SelectVehicle/Back, SelectLevelsnow/Cards and Play must match what those builders use.
  World& w = b.world;
  const std::string panels = w.PathOf(b.panels->gameObject()) + "/";
  std::vector<std::string> paths = {panels + "SelectVehicle/Back"};
  if (GameObject* cards = w.FindByPath(panels + "SelectLevelsnow/Cards"))
    for (int i = 0; i < cards->transform().childCount(); ++i)
      paths.push_back(w.PathOf(cards->transform().GetChild(i)->gameObject()) + "/Play");
  // A path that leads to no object or to no button is skipped. The request is added to what the
  // button already does: on a mission card it lands after SetMissionNumber and before StartGame,
  // which is wired only once MainMenu exists.
  for (const std::string& path : paths) {
    GameObject* o = w.FindByPath(path);
    if (ui::Button* button = o ? o->GetComponent<ui::Button>() : nullptr)
      button->onClick.AddPersistent(ads, "ShowInterstitial");
  }
}

// Like the service row, this needs the settings panel in the draft and does nothing without it.
// The amount in the heading is fixed text, so it has to be changed by hand if the bonus changes.
void BuildSocial(MenuBuild& b, GetSocialFree& social) {
  World& w = b.world;
  GameObject* settings = b.draft.menuPanels.Settings.get();
  if (!settings) return;
  Transform& row = Element(w, settings->transform(), "Social", {{0, -400}, {1700, 90}}).transform();
  Label(w, row, "Heading", "FOLLOW US\n+$500 EACH", {{-90, 0}, {220, 90}}, style::kSmallSize,
        ui::TextAnchor::MiddleRight, style::kDim);
  const char* names[GetSocialFree::kNetworks] = {"Facebook", "Instagram", "YouTube", "Twitter"};
  const char* labels[GetSocialFree::kNetworks] = {"FACEBOOK", "INSTAGRAM", "YOUTUBE", "TWITTER"};
  float x = 120;
  // Only the index is passed to Openurl, so both name lists must keep the order GetSocialFree
  // uses. The centres run 120, 320, 520 and 720, and the last button ends at 815, inside the row's
  // half width of 850.
  for (int i = 0; i < GetSocialFree::kNetworks; ++i, x += 200) {
    ui::Button& button = MakeButton(w, row, names[i], labels[i], {{x, 0}, {190, 76}}, style::kQuiet);
    button.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize - 4;
    button.onClick.AddPersistent(social, "Openurl", Arg::Int(i));
  }
}

}  // namespace

// The banner's object stays off until the facade's start-up delay has run.
AdsManager& BuildAdManagers(World& w, ads::AdPosition bannerAt) {
  GameObject& root = w.CreateObject("Ads");
  root.AddComponent<ads::MobileAdsSettings>();
  AdsGecis& gecis = root.AddComponent<AdsGecis>();
  gecis.id_Android = std::string(services::settings::kInterstitialUnit);
  odulluReklam& rewarded = root.AddComponent<odulluReklam>();
  rewarded.id = std::string(services::settings::kRewardedUnit);
  GameObject& bannerObject = w.CreateObject("Banner", &root.transform());
  BannerReklam& banner = bannerObject.AddComponent<BannerReklam>();
  banner.idAndroid = std::string(services::settings::kBannerUnit);
  banner.adPos = bannerAt;
  bannerObject.SetActive(false);
  // The manager reaches the three ad components through these references, which is how it can
  // still get at the banner while the banner's object is inactive.
  AdsManager& manager = root.AddComponent<AdsManager>();
  manager.adsGecis = Ref<AdsGecis>(&gecis);
  manager.odulluReklam = Ref<odulluReklam>(&rewarded);
  manager.bannerReklam = Ref<BannerReklam>(&banner);
  return manager;
}

void BuildServices(MenuBuild& b) {
  World& w = b.world;
  // Over the logo: clear of the panels and of the garage's truck list.
  AdsManager& manager = BuildAdManagers(w, ads::AdPosition::Top);
  GDPRScript& consent = manager.gameObject().AddComponent<GDPRScript>();
  GameObject& linksObject = w.CreateObject("Links");
  Networking& links = linksObject.AddComponent<Networking>();
  GetSocialFree& social = linksObject.AddComponent<GetSocialFree>();
  linksObject.AddComponent<ScrenShotCapture>().superSize = 2;
  BuildFreeCash(b, manager);
  BuildOffers(b, manager, links);
  BuildSocial(b, social);
  const std::string& server = push::Messaging::Of(w).settings.server;
  FirebaseNotificationController& notifications =
      w.CreateObject("Notifications").AddComponent<FirebaseNotificationController>();
  // An empty setting leaves the controller with the address it already has.
  if (!server.empty()) notifications.webServer = server;
  BuildServiceRow(b, consent, notifications);
  // Goes last of the helpers and relies on finished panels: a card added afterwards would not make
  // the ad request.
  BindInterstitials(b, manager);
}

}  // namespace hh::content::menu
