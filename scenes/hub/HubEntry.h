#pragma once
// The way into the hub for the screens outside it (the login after its start-up requests, a match
// when it ends, a match dialog or page that sends the player to the shop tab, a shop page that goes
// back to the group league, a road page going back to the home page). This is the one header of
// scenes/hub that other screen folders include: everything else they open inside the hub goes
// through the page registry by name.
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace hub {

// A new hub scene holding a new hub layer (the scene Manage::scene() makes), to run or replace the
// running scene with.
engine::Scene* hubScene();

// The home tab's group-league entry, as its button does it (a stored group match is replayed,
// otherwise the group page is opened after its requests); nothing when the running scene holds no
// hub with its home page. The coupon shop opened from the group page returns through it.
void openGroupEntry();

// Brings the tab page `to` (100 home, 200 club, 300 team, 400 shop, 500 system) to the front of the
// running hub exactly as its tab button does (Manage::showLayer); nothing when no hub runs.
void showTab(int from, int to);

// The home page (tag 100) of the running scene's hub layer. When the hub has none yet (a road page is
// in front right after the return from a road match, before the hub makes it), it is made and added
// as the hub makes it: z 20, tag 100, off the screen at x 720. Null without a hub layer.
engine::Node* homePage();

}  // namespace hub
