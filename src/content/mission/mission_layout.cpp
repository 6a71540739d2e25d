/*
 * Holds the mission world's road network, places, river and flat ground as compile-time tables and
 * hands out read-only views of them. Named nodes come first, the roads' point lists are built from
 * those nodes, and the road and place tables refer to both, so moving one node constant moves the
 * road ends and the place mouth that use it. Coordinates are metres on the ground, x to the east
 * and y to the north (world Z). The tables have static storage and constant initialisation, so
 * what the accessors return stays valid for the whole run and needs no set-up call first.
 */
#include "content/mission/mission_layout.h"

#include <cstring>

namespace hh::content::mission_layout {

namespace {

// ---- junctions ---------------------------------------------------------------------------------------
// Town: one street east-west with the light crossing, one north-south.
constexpr Vector2 kTownWest{-420, -265};
// Four roads end on this node: the street's west and east halves and the north and south streets.
// They share the constant rather than repeating its numbers, which keeps their ends exactly equal.
constexpr Vector2 kTownCross{-150, -250};
constexpr Vector2 kTownEast{60, -235};
constexpr Vector2 kTownNorth{-140, -20};
constexpr Vector2 kTownSouth{-165, -470};
constexpr Vector2 kSouthFork{-150, -640};
// East of the river.
constexpr Vector2 kBridgeWest{250, -205};
// The two bridge ends must stay on opposite banks. Near z = -200 the river's centre line is at x =
// 322, between 250 and 400; if kRiver is moved, these nodes have to move with it.
constexpr Vector2 kBridgeEast{400, -188};
constexpr Vector2 kEastJunction{620, -150};
constexpr Vector2 kHarbourFork{700, -330};
constexpr Vector2 kHarbourRoad{640, -520};
constexpr Vector2 kValleyFork{720, 20};
constexpr Vector2 kPassFoot{760, 180};
constexpr Vector2 kPassTop{830, 600};
constexpr Vector2 kNorthEast{500, 810};
constexpr Vector2 kNorthBridgeEast{400, 835};
// The same rule holds for the northern crossing: at about z = 840 the river's centre line is near
// x = 316, between this node at 250 and the east end at 400.
constexpr Vector2 kNorthBridgeWest{250, 845};
// North and west.
constexpr Vector2 kNorthJunction{-160, 300};
constexpr Vector2 kFarNorth{-80, 760};
constexpr Vector2 kWestJunction{-760, -120};
constexpr Vector2 kForestFork{-600, -232};
constexpr Vector2 kWestNorth{-700, 320};
constexpr Vector2 kRidgeFork{-430, 335};
constexpr Vector2 kVillageFork{-220, 120};
// Lies almost on the straight line from kTownCross to kTownNorth, whose midpoint is (-145, -135).
// The node exists so that the fuel spur can branch off there without bending the street.
constexpr Vector2 kTownFuelFork{-146, -135};
constexpr Vector2 kNorthFuelFork{-170, 520};

// ---- place mouths (where a road ends) -----------------------------------------------------------------
constexpr Vector2 kTownDepot{-420, -200};
constexpr Vector2 kEastDepot{620, -85};
constexpr Vector2 kNorthDepot{-25, 722};
constexpr Vector2 kForestYard{-630, -370};
constexpr Vector2 kRiverClearing{210, 60};
constexpr Vector2 kPineRidge{-850, 520};
constexpr Vector2 kNorthYard{-330, 455};
constexpr Vector2 kHighCamp{940, 720};
constexpr Vector2 kNorthernCamp{-380, 860};
constexpr Vector2 kEastForest{860, -340};
constexpr Vector2 kWestCamp{-860, -560};
constexpr Vector2 kSawmill{-420, -330};
constexpr Vector2 kBuildersYard{-60, -500};
constexpr Vector2 kTimberDepot{-60, 60};
constexpr Vector2 kBridgeSite{230, -360};
constexpr Vector2 kValleySawmill{620, 60};
constexpr Vector2 kPaperMill{590, -560};
constexpr Vector2 kHarbourQuay{790, -590};
constexpr Vector2 kViaductSite{480, 900};
constexpr Vector2 kQuarry{-560, -790};
constexpr Vector2 kGravelPit{-330, -780};
constexpr Vector2 kBuildingSite{40, -690};
constexpr Vector2 kVillageStrip{-420, 130};
constexpr Vector2 kLogYard{520, -455};
constexpr Vector2 kFarmField{-20, -830};
constexpr Vector2 kTownFuel{-112, -136};
constexpr Vector2 kEastFuel{822, 172};
constexpr Vector2 kNorthFuel{-132, 522};

// ---- paved roads --------------------------------------------------------------------------------------
constexpr Vector2 kMainWest[] = {kWestJunction, {-680, -200}, kForestFork};
// Starts on the node where kMainWest stops. Only a road's first and last points are nodes, so a
// through road is cut in two wherever a spur has to join it; a via point would not make a
// junction.
constexpr Vector2 kMainWestTown[] = {kForestFork, {-520, -262}, kTownWest};
constexpr Vector2 kTownStreet[] = {kTownWest, kTownCross};
constexpr Vector2 kTownStreetEast[] = {kTownCross, kTownEast};
constexpr Vector2 kToBridge[] = {kTownEast, {160, -228}, kBridgeWest};
// Has no via points, so the crossing is one straight leg, about 151 m long.
constexpr Vector2 kBridge[] = {kBridgeWest, kBridgeEast};
constexpr Vector2 kMainEast[] = {kBridgeEast, {520, -160}, kEastJunction};
constexpr Vector2 kTownNorthStreet[] = {kTownCross, kTownFuelFork};
constexpr Vector2 kTownNorthStreetTop[] = {kTownFuelFork, kTownNorth};
constexpr Vector2 kNorthRoad[] = {kTownNorth, kVillageFork};
constexpr Vector2 kNorthRoadMid[] = {kVillageFork, kNorthJunction};
constexpr Vector2 kNorthRoadFar[] = {kNorthJunction, kNorthFuelFork};
constexpr Vector2 kNorthRoadTop[] = {kNorthFuelFork, {-140, 650}, kFarNorth};
constexpr Vector2 kNorthBridgeApproach[] = {kFarNorth, {100, 850}, kNorthBridgeWest};
constexpr Vector2 kNorthBridge[] = {kNorthBridgeWest, kNorthBridgeEast};
constexpr Vector2 kNorthBridgeOn[] = {kNorthBridgeEast, kNorthEast};
constexpr Vector2 kPassNorth[] = {kNorthEast, {700, 770}, kPassTop};
constexpr Vector2 kPass[] = {kPassTop, {900, 430}, {770, 340}, kPassFoot};
constexpr Vector2 kPassSouth[] = {kPassFoot, {740, 90}, kValleyFork};
constexpr Vector2 kValleyRoad[] = {kValleyFork, {680, -60}, kEastJunction};
constexpr Vector2 kHarbourNorth[] = {kEastJunction, {690, -240}, kHarbourFork};
constexpr Vector2 kHarbourSouth[] = {kHarbourFork, {680, -430}, kHarbourRoad};
constexpr Vector2 kTownSouthStreet[] = {kTownCross, kTownSouth};
constexpr Vector2 kSouthRoad[] = {kTownSouth, {-180, -560}, kSouthFork};
constexpr Vector2 kWestLoop[] = {kWestJunction, {-800, 100}, kWestNorth};
constexpr Vector2 kWestLoopNorth[] = {kWestNorth, {-560, 350}, kRidgeFork};
constexpr Vector2 kWestLoopEast[] = {kRidgeFork, {-300, 300}, kNorthJunction};

// ---- spurs and tracks ---------------------------------------------------------------------------------
constexpr Vector2 kToTownDepot[] = {kTownWest, kTownDepot};
// Leaves the same node as kToTownDepot but heads the opposite way. The depot's pad runs north from
// z = -200 to -160, while the sawmill's runs south from z = -330 to -376, so the two stay clear of
// the street and of each other.
constexpr Vector2 kToSawmill[] = {kTownWest, kSawmill};
constexpr Vector2 kToEastDepot[] = {kEastJunction, kEastDepot};
constexpr Vector2 kToNorthDepot[] = {kFarNorth, kNorthDepot};
constexpr Vector2 kToForestYard[] = {kForestFork, {-610, -300}, kForestYard};
constexpr Vector2 kToRiverClearing[] = {kBridgeWest, {225, -100}, {205, -10}, kRiverClearing};
constexpr Vector2 kToPineRidge[] = {kWestNorth, {-760, 400}, {-850, 440}, kPineRidge};
constexpr Vector2 kToNorthYard[] = {kRidgeFork, {-400, 400}, kNorthYard};
constexpr Vector2 kToHighCamp[] = {kPassTop, {880, 660}, kHighCamp};
constexpr Vector2 kToNorthernCamp[] = {kFarNorth, {-200, 830}, {-300, 850}, kNorthernCamp};
constexpr Vector2 kToEastForest[] = {kHarbourFork, {780, -320}, kEastForest};
constexpr Vector2 kToWestCamp[] = {kWestJunction, {-830, -300}, {-850, -450}, kWestCamp};
constexpr Vector2 kToBuildersYard[] = {kTownSouth, {-110, -490}, kBuildersYard};
constexpr Vector2 kToTimberDepot[] = {kTownNorth, {-100, 30}, kTimberDepot};
// A spur is listed from its junction to its mouth, and the last leg sets which way the pad lies.
// Here that leg is (80, -60), 100 m long, a heading of about 127 degrees, so the 46 m deep pad
// ends near (267, -388), short of the river. Moving the last via point therefore swings the whole
// pad.
constexpr Vector2 kToBridgeSite[] = {kTownEast, {150, -300}, kBridgeSite};
constexpr Vector2 kToValleySawmill[] = {kValleyFork, kValleySawmill};
constexpr Vector2 kToPaperMill[] = {kHarbourRoad, {610, -540}, kPaperMill};
constexpr Vector2 kToHarbourQuay[] = {kHarbourRoad, {720, -560}, kHarbourQuay};
constexpr Vector2 kToViaductSite[] = {kNorthEast, {480, 860}, kViaductSite};
constexpr Vector2 kToQuarry[] = {kSouthFork, {-300, -680}, {-480, -740}, kQuarry};
constexpr Vector2 kToGravelPit[] = {kSouthFork, {-250, -720}, kGravelPit};
constexpr Vector2 kToBuildingSite[] = {kSouthFork, {-40, -660}, kBuildingSite};
// The last leg runs almost due west, so the 150 m long strip stretches from x = -420 to about
// -570.
constexpr Vector2 kToVillageStrip[] = {kVillageFork, {-330, 125}, kVillageStrip};
constexpr Vector2 kToTownFuel[] = {kTownFuelFork, kTownFuel};
constexpr Vector2 kToEastFuel[] = {kPassFoot, kEastFuel};
constexpr Vector2 kToNorthFuel[] = {kNorthFuelFork, kNorthFuel};
constexpr Vector2 kToLogYard[] = {kHarbourRoad, {560, -500}, kLogYard};
constexpr Vector2 kToFarmField[] = {kSouthFork, {-60, -760}, kFarmField};

// Gives each point list its name and surface. The surface is chosen here and not where the points
// are declared: the three fuel spurs stand among the tracks above but are paved. Each span takes
// its length from its array, so adding a via point needs no change in this table, while a new road
// needs a row here to appear in Roads().
constexpr RoadDef kRoads[] = {
    {"MainWest", Surface::Paved, kMainWest},
    {"MainWestTown", Surface::Paved, kMainWestTown},
    {"TownStreet", Surface::Paved, kTownStreet},
    {"TownStreetEast", Surface::Paved, kTownStreetEast},
    {"ToBridge", Surface::Paved, kToBridge},
    {"Bridge", Surface::Paved, kBridge},
    {"MainEast", Surface::Paved, kMainEast},
    {"TownNorthStreet", Surface::Paved, kTownNorthStreet},
    {"TownNorthStreetTop", Surface::Paved, kTownNorthStreetTop},
    {"NorthRoad", Surface::Paved, kNorthRoad},
    {"NorthRoadMid", Surface::Paved, kNorthRoadMid},
    {"NorthRoadFar", Surface::Paved, kNorthRoadFar},
    {"NorthRoadTop", Surface::Paved, kNorthRoadTop},
    {"NorthBridgeApproach", Surface::Paved, kNorthBridgeApproach},
    {"NorthBridge", Surface::Paved, kNorthBridge},
    {"NorthBridgeOn", Surface::Paved, kNorthBridgeOn},
    {"PassNorth", Surface::Paved, kPassNorth},
    {"Pass", Surface::Paved, kPass},
    {"PassSouth", Surface::Paved, kPassSouth},
    {"ValleyRoad", Surface::Paved, kValleyRoad},
    {"HarbourNorth", Surface::Paved, kHarbourNorth},
    {"HarbourSouth", Surface::Paved, kHarbourSouth},
    {"TownSouthStreet", Surface::Paved, kTownSouthStreet},
    {"SouthRoad", Surface::Paved, kSouthRoad},
    {"WestLoop", Surface::Paved, kWestLoop},
    {"WestLoopNorth", Surface::Paved, kWestLoopNorth},
    {"WestLoopEast", Surface::Paved, kWestLoopEast},
    {"ToTownDepot", Surface::Track, kToTownDepot},
    {"ToSawmill", Surface::Track, kToSawmill},
    {"ToEastDepot", Surface::Track, kToEastDepot},
    {"ToNorthDepot", Surface::Track, kToNorthDepot},
    {"ToForestYard", Surface::Track, kToForestYard},
    {"ToRiverClearing", Surface::Track, kToRiverClearing},
    {"ToPineRidge", Surface::Track, kToPineRidge},
    {"ToNorthYard", Surface::Track, kToNorthYard},
    {"ToHighCamp", Surface::Track, kToHighCamp},
    {"ToNorthernCamp", Surface::Track, kToNorthernCamp},
    {"ToEastForest", Surface::Track, kToEastForest},
    {"ToWestCamp", Surface::Track, kToWestCamp},
    {"ToBuildersYard", Surface::Track, kToBuildersYard},
    {"ToTimberDepot", Surface::Track, kToTimberDepot},
    {"ToBridgeSite", Surface::Track, kToBridgeSite},
    {"ToValleySawmill", Surface::Track, kToValleySawmill},
    {"ToPaperMill", Surface::Track, kToPaperMill},
    {"ToHarbourQuay", Surface::Track, kToHarbourQuay},
    {"ToViaductSite", Surface::Track, kToViaductSite},
    {"ToQuarry", Surface::Track, kToQuarry},
    {"ToGravelPit", Surface::Track, kToGravelPit},
    {"ToBuildingSite", Surface::Track, kToBuildingSite},
    {"ToVillageStrip", Surface::Track, kToVillageStrip},
    {"ToLogYard", Surface::Track, kToLogYard},
    {"ToFarmField", Surface::Track, kToFarmField},
    {"ToTownFuel", Surface::Paved, kToTownFuel},
    {"ToEastFuel", Surface::Paved, kToEastFuel},
    {"ToNorthFuel", Surface::Paved, kToNorthFuel},
};

// These pad constants are sizes, not map positions, although they share the Vector2 type: x is the
// width across the arrival heading and y is the depth ahead of the mouth.
constexpr Vector2 kYard{44, 50};      // a loading camp: room to turn a truck and trailer round
constexpr Vector2 kDrop{40, 46};      // a delivery place
constexpr Vector2 kDepotPad{30, 40};  // where a run starts
constexpr Vector2 kSitePad{60, 70};   // a machine's work site
constexpr Vector2 kFuelPad{30, 26};   // the forecourt

// Each mouth is the same constant that ends the matching spur in kRoads, which keeps pad and road
// joined. Names are the keys FindPlace compares, so they must stay unique: a second row with the
// same name could not be found by it. Work sites whose shape matters, such as the long village
// strip, give their own size instead of kSitePad.
constexpr PlaceDef kPlaces[] = {
    {"TownDepot", PlaceKind::Depot, kTownDepot, kDepotPad},
    {"EastDepot", PlaceKind::Depot, kEastDepot, kDepotPad},
    {"NorthDepot", PlaceKind::Depot, kNorthDepot, kDepotPad},
    {"ForestYard", PlaceKind::LoadingCamp, kForestYard, kYard},
    {"RiverClearing", PlaceKind::LoadingCamp, kRiverClearing, kYard},
    {"PineRidge", PlaceKind::LoadingCamp, kPineRidge, kYard},
    {"NorthYard", PlaceKind::LoadingCamp, kNorthYard, kYard},
    {"HighCamp", PlaceKind::LoadingCamp, kHighCamp, kYard},
    {"NorthernCamp", PlaceKind::LoadingCamp, kNorthernCamp, kYard},
    {"EastForest", PlaceKind::LoadingCamp, kEastForest, kYard},
    {"WestCamp", PlaceKind::LoadingCamp, kWestCamp, kYard},
    {"Sawmill", PlaceKind::Delivery, kSawmill, kDrop},
    {"BuildersYard", PlaceKind::Delivery, kBuildersYard, kDrop},
    {"TimberDepot", PlaceKind::Delivery, kTimberDepot, kDrop},
    {"BridgeSite", PlaceKind::Delivery, kBridgeSite, kDrop},
    {"ValleySawmill", PlaceKind::Delivery, kValleySawmill, kDrop},
    {"PaperMill", PlaceKind::Delivery, kPaperMill, kDrop},
    {"HarbourQuay", PlaceKind::Delivery, kHarbourQuay, kDrop},
    {"ViaductSite", PlaceKind::Delivery, kViaductSite, kDrop},
    {"Quarry", PlaceKind::WorkSite, kQuarry, kSitePad},
    {"GravelPit", PlaceKind::WorkSite, kGravelPit, {36, 44}},
    {"BuildingSite", PlaceKind::WorkSite, kBuildingSite, kSitePad},
    {"VillageStrip", PlaceKind::WorkSite, kVillageStrip, {40, 150}},
    {"LogYard", PlaceKind::WorkSite, kLogYard, kSitePad},
    {"FarmField", PlaceKind::WorkSite, kFarmField, {90, 110}},
    {"TownFuel", PlaceKind::FuelStation, kTownFuel, kFuelPad},
    {"EastFuel", PlaceKind::FuelStation, kEastFuel, kFuelPad},
    {"NorthFuel", PlaceKind::FuelStation, kNorthFuel, kFuelPad},
};

// Listed downstream, from north to south. The first point, at z = 1010, lies just past the
// terrain's edge at 1000, so the river enters from outside the map instead of starting within it.
constexpr Vector2 kRiver[] = {{300, 1010}, {330, 700},  {300, 420},  {330, 150},
                              {322, -200}, {360, -420}, {470, -600}, {600, -730}};
// The river is 30 m wide and the lake has a radius of 190 m. The last river point, (600, -730), is
// about 156 m from the lake's centre, inside that radius, so the two waters join without a gap.
constexpr RiverDef kRiverDef{kRiver, 30, {720, -830}, 190};

// Each row is centre, radius, height and blend distance. The town's 300 m radius takes in the four
// ends of its streets: kTownWest, the furthest of them, is about 260 m from the centre. A street
// node moved beyond the radius would leave the level ground.
constexpr FlatDef kFlats[] = {
    {{-160, -250}, 300, 8, 160},  // the town
    {{-20, -780}, 110, 7, 80},    // the farm
    {{520, -80}, 150, 9, 120},    // the valley east of the bridge
    {{600, -540}, 130, 6, 100},   // the lakeside mills
};

}  // namespace

// The span carries the row count, so callers follow the table when roads are added or removed.
std::span<const RoadDef> Roads() {
  return kRoads;
}

// Keeps the table's order, grouped by kind; callers get the same elements that FindPlace points
// to.
std::span<const PlaceDef> Places() {
  return kPlaces;
}

// Returns a reference to the one constant, whose own span points at kRiver, so nothing is copied.
const RiverDef& River() {
  return kRiverDef;
}

// Views the four rows in place, in table order.
std::span<const FlatDef> Flats() {
  return kFlats;
}

// Scans the table from the top and compares whole names, case included: "Sawmill" matches its own
// row, not "ValleySawmill", and "sawmill" matches nothing. The argument must be a null-terminated
// string, since strcmp does not accept a null pointer.
const PlaceDef* FindPlace(const char* name) {
  // Iterates by reference because the address of the element is returned; a copy would leave the
  // caller with a pointer to a dead local.
  for (const PlaceDef& p : kPlaces)
    if (std::strcmp(p.name, name) == 0) return &p;
  // An unknown or empty name ends here, so callers must check the result before using it.
  return nullptr;
}

}  // namespace hh::content::mission_layout
